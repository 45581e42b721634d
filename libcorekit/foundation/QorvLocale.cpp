/*
 * Builds, copies and destroys the locale object by hand inside the holder's byte array.
 */
#include "libcorekit/foundation/QorvLocale.h"

#include <new>
#include <utility>

// These limits mirror the size and alignment of stockage; change them together.
static_assert(sizeof(QorvLocaleImpl) <= 16 && alignof(QorvLocaleImpl) <= 8, "inline storage too small");

QorvLocale::QorvLocale()
{
    new (stockage) QorvLocaleImpl();
}

QorvLocale::QorvLocale(std::locale const &l)
{
    new (stockage) QorvLocaleImpl(l);
}

QorvLocale::QorvLocale(QorvLocale const &autre)
{
    new (stockage) QorvLocaleImpl(autre.Impl());
}

// Copies rather than steals, so the source still holds a valid locale.
QorvLocale::QorvLocale(QorvLocale &&autre) noexcept
{
    new (stockage) QorvLocaleImpl(autre.Impl());
}

QorvLocale &QorvLocale::operator=(QorvLocale const &autre)
{
    // Assigns to the object already living in the storage; constructing over it would skip its
    // destructor.
    Impl() = autre.Impl();
    return *this;
}

QorvLocale &QorvLocale::operator=(QorvLocale &&autre) noexcept
{
    Impl() = autre.Impl();
    return *this;
}

QorvLocale::~QorvLocale()
{
    Impl().~QorvLocaleImpl();
}
