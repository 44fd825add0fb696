/*
 * Gives the shared patient and sound values their definition and starting state.
 */
#include "app/shell/globals.h"

uint32_t Which_Character = 1;
int32_t music = 1;
