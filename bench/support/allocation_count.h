#pragma once

/// How many heap allocations the program has made so far (counted by the bench's operator new).
long allocationCount();
