#pragma once

#include <exception>
#include <string>

#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/strings/UniChaine.h"

// An exception that carries a ready-made alert for the user.
class ExceptionCode : public std::exception {
public:
    explicit ExceptionCode(DAlerteInfo const &alerte);
    ExceptionCode(ExceptionCode const &) = default;
    ExceptionCode &operator=(ExceptionCode const &) = default;
    ~ExceptionCode() override;

    DAlerteInfo DonneMessageErreur() const { return alerte; }
    // The alert's message and explanation in UTF-8; valid until the next call.
    char const *what() const noexcept override;

private:
    DAlerteInfo alerte;
    mutable std::string texte;
};

// An exception with a formatted text.
class ExceptionFmt : public std::exception {
public:
    explicit ExceptionFmt(UniChaine const &message);
    // printf-style formatting of an 8-bit format read in that code.
    ExceptionFmt(UniChaine::Codage codage, char const *format, ...);
    ExceptionFmt(ExceptionFmt const &) = default;
    ExceptionFmt &operator=(ExceptionFmt const &) = default;
    ~ExceptionFmt() override;

    char const *what() const noexcept override { return message.c_str(); }

private:
    std::string message;
};

// Throws the plain int n.
[[noreturn]] void LanceException(int n);
