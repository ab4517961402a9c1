#pragma once
// The job-wide options below the stack: how the job script is written ("Job Script Options") and how
// the post processor treats the finished layers ("Post Processor options"). One set per job, not
// per layer. List values are selected indexes into the lists of control_items.h.

#include <string>

namespace ravelin {

struct JobOptions {
    int mapFormat = 0;                  // combomapformat
    int verbosity = 0;                  // comboverbosity
    bool disableLogging = false;        // checkdisablelogging
    int disablePostProcessor = 0;       // checkdisablepostprocessor: 0, 1 ticked, 2 greyed (program missing)
    std::string outputFile;             // txtoutputfile
    bool suppressStacking = false;      // checksurpressstacking
    bool suppressDeletion = false;      // checksurpressdeletion
    bool suppressAutoMirroring = false; // checksurpressautomirroring
    bool mirror = false;                // checkmirror
    int mirroring = 0;                  // combomirroring
    int background = 0;                 // combobackground
    int rotation = 0;                   // comborotation
    // Each layer goes into a web map in this folder (the renderer's `tiles`) instead of an image;
    // nothing is merged then. The folder never holds a double quote, as the output field. Both have
    // initializers, so that a designated list that names the older options alone stays complete.
    bool webMap = false;        // checkwebmap
    std::string webMapFolder{}; // txtwebmapfolder

    bool operator==(const JobOptions&) const = default;
};

} // namespace ravelin
