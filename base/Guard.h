#pragma once
// The guard every throwing handler is connected through, so no exception unwinds through Qt's frames.

#include "ErrorHandler.h"

#include <concepts>
#include <functional>
#include <utility>

// Wraps a callable for QObject::connect: an exception it throws goes to the installed application handler
// and never reaches the signal's emitter. The wrapper accepts exactly the argument lists the callable
// accepts, so Qt drops surplus signal arguments as it does for a plain slot.
template <typename F>
auto guarded(F f)
{
    return [f = std::move(f)]<typename... Args>(Args &&...args) noexcept
        requires std::invocable<F &, Args...>
    {
        try {
            std::invoke(f, std::forward<Args>(args)...);
        } catch (...) {
            reportCurrentException();
        }
    };
}

// The same for a member function of an object: guarded(this, &TForm1::BitBtn20Click).
template <typename Object, typename Member>
auto guarded(Object *object, Member member)
{
    return [object, member]<typename... Args>(Args &&...args) noexcept
        requires std::invocable<Member, Object *, Args...>
    {
        try {
            std::invoke(member, object, std::forward<Args>(args)...);
        } catch (...) {
            reportCurrentException();
        }
    };
}

// Runs a piece of code now under the same rule, for handlers that Qt calls through virtual functions
// (event overrides) rather than through a connection.
template <typename F>
void runGuarded(F &&f) noexcept
{
    try {
        std::forward<F>(f)();
    } catch (...) {
        reportCurrentException();
    }
}
