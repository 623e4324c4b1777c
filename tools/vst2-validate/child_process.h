#pragma once
// Work done in a child process of its own (fork), so that a plug-in that
// crashes or ends the process there takes only that work with it.

#include <functional>
#include <string>

namespace validation {

struct ChildResult {
    bool completed = false;
    std::string output;   // what the work answered (also when its process then failed)
    std::string failure;  // when not completed: how the child ended ("the plug-in crashed (SIGSEGV)")
};

// Runs `work` in a child that inherits this process as it is, and answers
// its result. An exception in the work ends the child as a failure naming it.
ChildResult runInChild(const std::function<std::string()>& work);

}  // namespace validation
