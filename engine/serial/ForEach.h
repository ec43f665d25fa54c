#pragma once
// TW_FOR_EACH(m, a, b, c) expands to m(a) m(b) m(c); up to 256 arguments.
#define TW_PARENS ()
#define TW_EXPAND(...) TW_EXPAND4(TW_EXPAND4(TW_EXPAND4(TW_EXPAND4(__VA_ARGS__))))
#define TW_EXPAND4(...) TW_EXPAND3(TW_EXPAND3(TW_EXPAND3(TW_EXPAND3(__VA_ARGS__))))
#define TW_EXPAND3(...) TW_EXPAND2(TW_EXPAND2(TW_EXPAND2(TW_EXPAND2(__VA_ARGS__))))
#define TW_EXPAND2(...) TW_EXPAND1(TW_EXPAND1(TW_EXPAND1(TW_EXPAND1(__VA_ARGS__))))
#define TW_EXPAND1(...) __VA_ARGS__
#define TW_FOR_EACH(macro, ...) __VA_OPT__(TW_EXPAND(TW_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define TW_FOR_EACH_HELPER(macro, a1, ...) macro(a1) __VA_OPT__(TW_FOR_EACH_AGAIN TW_PARENS(macro, __VA_ARGS__))
#define TW_FOR_EACH_AGAIN() TW_FOR_EACH_HELPER

// Same, passing a fixed first argument: TW_FOR_EACH_ARG(m, X, a, b) -> m(X, a) m(X, b).
#define TW_FOR_EACH_ARG(macro, arg, ...) __VA_OPT__(TW_EXPAND(TW_FOR_EACH_ARG_HELPER(macro, arg, __VA_ARGS__)))
#define TW_FOR_EACH_ARG_HELPER(macro, arg, a1, ...) \
    macro(arg, a1) __VA_OPT__(TW_FOR_EACH_ARG_AGAIN TW_PARENS(macro, arg, __VA_ARGS__))
#define TW_FOR_EACH_ARG_AGAIN() TW_FOR_EACH_ARG_HELPER
