// Every family of the pack adds its jobs here; main runs them all.
#pragma once

#include <string>

#include "core/asset.h"

namespace gen {

/// The four patients: rig parts, lid frames, brows, turntable and x-ray portraits.
void addPatientJobs(JobList& jobs);
/// The open mouth: gums, teeth, tongue, water, swellings, dirt, germs, top skins, close-up.
void addMouthJobs(JobList& jobs);
/// Every tool, its hit markers and its bag button.
void addToolJobs(JobList& jobs);
/// Backgrounds, title, buttons, bags, hints, arrows, panels and the alert.
void addUiJobs(JobList& jobs);
/// The socket-care close-up: mouth, teeth, tooth to pull, blood, gel, cloth.
void addCloseupJobs(JobList& jobs);
/// The tongue close-up: targets, joystick and the spotlight overlay.
void addTongueJobs(JobList& jobs);
/// The drawing studio: pencils, brushes, stickers and panels.
void addStudioJobs(JobList& jobs);
/// The gallery: the title's gallery button, the thumbnail frame and the empty frame.
void addGalleryJobs(JobList& jobs);
/// Sound effects and the music loop.
void addSoundJobs(JobList& jobs);
/// Particle definitions with their textures.
void addParticleJobs(JobList& jobs);
/// The label font, copied from the DejaVu file at fontPath.
void addFontJob(JobList& jobs, const std::string& fontPath);

}  // namespace gen
