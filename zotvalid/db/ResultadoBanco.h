#pragma once
// The outcome of a database operation: a value (or nothing) on success, the
// ErroBanco otherwise.
#include "db/ErroBanco.h"

#include <optional>
#include <utility>
#include <variant>

namespace zot {

template <class T>
class [[nodiscard]] ResultadoBanco {
public:
    ResultadoBanco(T valor) : estado_(std::in_place_index<0>, std::move(valor)) {}
    ResultadoBanco(ErroBanco erro) : estado_(std::in_place_index<1>, std::move(erro)) {}

    bool ok() const { return estado_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // The value; asking for it after a failure throws std::bad_variant_access.
    T& valor() & { return std::get<0>(estado_); }
    const T& valor() const& { return std::get<0>(estado_); }
    T&& valor() && { return std::get<0>(std::move(estado_)); }
    T* operator->() { return &valor(); }
    const T* operator->() const { return &valor(); }

    // The error; asking for it after a success throws std::bad_variant_access.
    const ErroBanco& erro() const { return std::get<1>(estado_); }

private:
    std::variant<T, ErroBanco> estado_;
};

template <>
class [[nodiscard]] ResultadoBanco<void> {
public:
    ResultadoBanco() = default;
    ResultadoBanco(ErroBanco erro) : erro_(std::move(erro)) {}

    bool ok() const { return !erro_.has_value(); }
    explicit operator bool() const { return ok(); }
    const ErroBanco& erro() const { return erro_.value(); }

private:
    std::optional<ErroBanco> erro_;
};

}  // namespace zot
