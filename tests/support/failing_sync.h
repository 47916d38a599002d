// A disk whose write errors show only when the data is flushed (a failing
// disk, a full quota on a network file system): from now on fsync and
// fdatasync fail in this process and in what it runs, with the error given,
// as the kernel reports them. The kernel's own syscall filter does it, so the
// program under test runs unchanged.
#pragma once

namespace vok {

// False when the filter cannot be installed here (no seccomp).
bool make_sync_fail(int error);

}  // namespace vok
