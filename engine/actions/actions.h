// Every engine action in one include.
#pragma once

#include "engine/actions/action.h"
#include "engine/actions/action_composite.h"
#include "engine/actions/action_ease.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/actions/action_manager.h"
#include "engine/actions/call_func.h"
#include "engine/actions/easing.h"
#include "engine/actions/fade.h"
#include "engine/actions/move.h"
#include "engine/actions/transform.h"
