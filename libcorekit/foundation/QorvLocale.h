#pragma once

#include <locale>

// Holds one standard locale object; copies share its reference-counted
// implementation. Default construction takes the process's global locale.
class QorvLocaleImpl {
public:
    QorvLocaleImpl() = default;
    explicit QorvLocaleImpl(std::locale const &l) : locale(l) {}
    std::locale const &Locale() const { return locale; }

private:
    std::locale locale;
};

// The holder kept by value, with its implementation stored inline (16 bytes
// aligned on 8), so that creating one allocates nothing.
class QorvLocale {
public:
    QorvLocale();
    explicit QorvLocale(std::locale const &l);
    QorvLocale(QorvLocale const &autre);
    QorvLocale(QorvLocale &&autre) noexcept;
    QorvLocale &operator=(QorvLocale const &autre);
    QorvLocale &operator=(QorvLocale &&autre) noexcept;
    ~QorvLocale();

    std::locale const &Locale() const { return Impl().Locale(); }

private:
    QorvLocaleImpl &Impl() { return *reinterpret_cast<QorvLocaleImpl *>(stockage); }
    QorvLocaleImpl const &Impl() const { return *reinterpret_cast<QorvLocaleImpl const *>(stockage); }

    alignas(8) unsigned char stockage[16];
};
