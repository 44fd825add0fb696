// How the process's heap gives memory back. A room's pictures are decoded,
// uploaded and let go by the megabyte; glibc's allocator would keep blocks of
// those sizes for reuse once the first is freed, so the game's resident size
// would grow room by room to the sum of the rooms rather than stay with the
// room it is in.
#pragma once

namespace grinwell {

/// Large blocks (pictures, sound buffers) go back to the system as soon as they are freed. Call once,
/// before the first picture is decoded; does nothing where the allocator is not glibc's.
void returnLargeBlocksWhenFreed();

}  // namespace grinwell
