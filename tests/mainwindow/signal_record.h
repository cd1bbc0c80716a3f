#pragma once

#include <QObject>

#include <memory>
#include <tuple>
#include <type_traits>
#include <vector>

namespace lhtest {

// Records every emission of a signal with its arguments (a small stand-in for a signal spy).
template <typename Obj, typename... Args>
auto Record(Obj* sender, void (Obj::*signal)(Args...))
{
    using Call = std::tuple<std::decay_t<Args>...>;
    auto calls = std::make_shared<std::vector<Call>>();
    QObject::connect(sender, signal, sender, [calls](Args... args) { calls->emplace_back(args...); });
    return calls;
}

} // namespace lhtest
