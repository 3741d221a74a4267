#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace grid {

// A callable handed down a call and never kept. Unlike std::function it never allocates,
// whatever the lambda captures: a row writer passes one for every row of a long grid, and
// libstdc++ keeps only lambdas of up to 16 bytes without an allocation. The callable must
// outlive the reference, which a lambda written in the call's arguments does.
template <typename Signature>
class FunctionRef;

template <typename R, typename... Args>
class FunctionRef<R(Args...)> {
public:
    template <typename F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef>
                 && std::is_invocable_r_v<R, std::remove_reference_t<F> &, Args...>)
    FunctionRef(F &&f) noexcept // NOLINT(google-explicit-constructor): stands in for a lambda
        : m_object(const_cast<void *>(static_cast<const void *>(std::addressof(f)))),
          m_call([](void *object, Args... args) -> R {
              return std::invoke(*static_cast<std::remove_reference_t<F> *>(object),
                                 std::forward<Args>(args)...);
          })
    {
    }

    R operator()(Args... args) const { return m_call(m_object, std::forward<Args>(args)...); }

private:
    void *m_object;
    R (*m_call)(void *, Args...);
};

} // namespace grid
