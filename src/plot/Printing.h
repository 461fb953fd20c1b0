#pragma once
// What printing needs of the desktop beyond painting: opening and ending the
// job on the printer, the size of its drawing surface, and word of a failure.
#include <string>

class PrintJob {
  public:
    virtual ~PrintJob() = default;
    // Opens the job. False when nothing can be printed: `why` says why, or is
    // empty when the user cancelled a dialog that came up on the way.
    virtual bool begin(std::string& why) = 0;
    // Sends the document. False with the reason when the printer failed.
    virtual bool end(std::string& why) = 0;
    // Drops a job that was opened and not ended.
    virtual void abort() = 0;
    // Height of the printer's drawing surface, twips.
    virtual double pageHeightTwips() const = 0;
};
