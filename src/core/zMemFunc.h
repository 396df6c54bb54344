#pragma once
// A call bound to a member function of one object: the base is what holders
// keep and call; zMemFunc binds it to an object of class T.

template <typename Result, typename... Args>
class zMemFuncBase {
public:
    virtual ~zMemFuncBase() = default;
    virtual Result call(Args... args) = 0;
};

template <typename Result, typename T, typename... Args>
class zMemFunc : public zMemFuncBase<Result, Args...> {
public:
    using Function = Result (T::*)(Args...);

    zMemFunc(T* object, Function function) : m_object(object), m_function(function) {}
    Result call(Args... args) override { return (m_object->*m_function)(args...); }

private:
    T* m_object;
    Function m_function;
};
