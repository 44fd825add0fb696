/*
 * Forwards timer and update calls to the given node, keeping nothing here; with a null node each
 * call does nothing. KelUnschedule names a timer by its selector, so pass the one that was given
 * to KelSchedule.
 */
#include "toolkit/KelTimer.h"

void KelTimer::KelSchedule(gw::Node* node, gw::SEL_SCHEDULE selector) {
  if (node) node->schedule(selector, 0);
}

void KelTimer::KelSchedule(gw::Node* node, gw::SEL_SCHEDULE selector, float interval) {
  if (node) node->schedule(selector, interval);
}

void KelTimer::KelSchedule(gw::Node* node, gw::SEL_SCHEDULE selector, float interval, unsigned repeat,
                           float delay) {
  if (node) node->schedule(selector, interval, repeat, delay);
}

void KelTimer::KelScheduleOnce(gw::Node* node, gw::SEL_SCHEDULE selector, float delay) {
  if (node) node->scheduleOnce(selector, delay);
}

void KelTimer::KelUnschedule(gw::Node* node, gw::SEL_SCHEDULE selector) {
  if (node) node->unschedule(selector);
}
void KelTimer::KelUnscheduleAllSelectors(gw::Node* node) {
  if (node) node->unscheduleAllSelectors();
}
void KelTimer::KelPauseSchedulerAndActions(gw::Node* node) {
  if (node) node->pauseSchedulerAndActions();
}
void KelTimer::KelResumeSchedulerAndActions(gw::Node* node) {
  if (node) node->resumeSchedulerAndActions();
}
void KelTimer::KelScheduleUpdate(gw::Node* node) {
  if (node) node->scheduleUpdate();
}
void KelTimer::KelUnscheduleUpdate(gw::Node* node) {
  if (node) node->unscheduleUpdate();
}
// Runs the node's update at once with the caller's dt, whether or not KelScheduleUpdate was
// called, so on a scheduled node this is an extra step.
void KelTimer::KelUpdate(gw::Node* node, float dt) {
  if (node) node->update(dt);
}
