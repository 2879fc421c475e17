#pragma once
#include <sys/fsuid.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace testsupport {

// The thread opens files as another user and group until it goes (the file system's ids of this
// thread, which drop the privileges of root), with gruppen as its supplementary groups where
// given (set for this thread alone: the C library's setgroups would set them for every thread).
// The kernel judges that user; only root may take another's ids.
class AlsAndererBenutzer {
public:
    AlsAndererBenutzer(uid_t uid, gid_t gid, const std::vector<gid_t>& gruppen = {})
    {
        if (!gruppen.empty()) {
            const int n = ::getgroups(0, nullptr);
            vorher_.resize(static_cast<size_t>(n > 0 ? n : 0));
            const int m = ::getgroups(static_cast<int>(vorher_.size()), vorher_.data());
            vorher_.resize(static_cast<size_t>(m > 0 ? m : 0));
            gesetzt_ = ::syscall(SYS_setgroups, gruppen.size(), gruppen.data()) == 0;
        }
        ::setfsgid(gid);
        ::setfsuid(uid);
    }
    ~AlsAndererBenutzer()
    {
        ::setfsuid(0);
        ::setfsgid(0);
        if (gesetzt_)
            ::syscall(SYS_setgroups, vorher_.size(), vorher_.data());
    }
    AlsAndererBenutzer(const AlsAndererBenutzer&) = delete;
    AlsAndererBenutzer& operator=(const AlsAndererBenutzer&) = delete;

private:
    std::vector<gid_t> vorher_;
    bool gesetzt_ = false;
};

} // namespace testsupport
