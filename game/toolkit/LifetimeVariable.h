// LifetimeVariable<T>: a value holder that reports every write — also a write of the value
// it already holds — to `onParamChanged`. The initial value is stored without a report.
// Plain object; depends on nothing.
#pragma once

#include <functional>
#include <utility>

template <class T>
class LifetimeVariable {
public:
    explicit LifetimeVariable(T initial) : _param(std::move(initial)) {}

    const T& param() const { return _param; }
    void SetParam(T value) {
        _param = std::move(value);
        if (onParamChanged) onParamChanged(_param);
    }

    std::function<void(const T&)> onParamChanged = [](const T&) {};

private:
    T _param;
};
