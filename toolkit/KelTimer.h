// KelTimer: one-call scheduling of a node's selectors and per-frame update.
// A selector is a member of the node taking the elapsed seconds; pass it with
// schedule_selector(Class::member). Selectors scheduled on a node that is not
// running wait, paused, until it enters; scheduling one again only changes its interval.
// A null node (one that failed to build) is ignored.
#pragma once

#include "engine/nodes/node.h"

struct KelTimer {
  /// Calls the selector every frame.
  static void KelSchedule(gw::Node* node, gw::SEL_SCHEDULE selector);
  /// Calls the selector every interval seconds, without end.
  static void KelSchedule(gw::Node* node, gw::SEL_SCHEDULE selector, float interval);
  /// Calls it first after delay, then every interval, repeat more times.
  static void KelSchedule(gw::Node* node, gw::SEL_SCHEDULE selector, float interval, unsigned repeat,
                          float delay);
  /// Calls the selector once, delay seconds from now.
  static void KelScheduleOnce(gw::Node* node, gw::SEL_SCHEDULE selector, float delay);
  /// Cancels the selector.
  static void KelUnschedule(gw::Node* node, gw::SEL_SCHEDULE selector);
  /// Cancels every selector of the node.
  static void KelUnscheduleAllSelectors(gw::Node* node);
  /// Pauses the node's selectors and actions.
  static void KelPauseSchedulerAndActions(gw::Node* node);
  /// Resumes the node's selectors and actions.
  static void KelResumeSchedulerAndActions(gw::Node* node);
  /// Starts the node's per-frame update().
  static void KelScheduleUpdate(gw::Node* node);
  /// Stops the node's per-frame update().
  static void KelUnscheduleUpdate(gw::Node* node);
  /// Calls the node's update(dt) once, directly.
  static void KelUpdate(gw::Node* node, float dt);
};
