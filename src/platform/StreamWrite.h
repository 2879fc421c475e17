#pragma once
#include "TextFile.h"
#include <QByteArray>
#include <QString>

// For writers that stream into a temporary file of their own (a download): the same checked
// steps and the same test seam (setFileStepFault) as the atomic writes.
namespace platform {

// The answer of the file step seam for a step such a writer takes (0: go on).
int fileStepFaultErrno(FileStep step, const QString& resolvedPath);
// Every byte to fd, then its sync to the disk: 0, or the errno of the call that failed (ENOSPC
// on a full disk), the seam's faults included.
int writeAllChecked(int fd, const QByteArray& bytes, const QString& resolvedPath);
int syncChecked(int fd, const QString& resolvedPath);

} // namespace platform
