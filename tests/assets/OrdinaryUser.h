// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

namespace keldra::test {

// Runs `work` without root's power to read any file, and returns what it returned: a file or a
// folder that its mode closes is then closed to it, as it is to a player. As root (tests often run
// so, in containers) it runs in a child process as the user nobody; as anyone else, right here.
// `work` must not use test assertions, which would go nowhere in the child.
std::string asOrdinaryUser(const std::function<std::string()>& work);

} // namespace keldra::test
