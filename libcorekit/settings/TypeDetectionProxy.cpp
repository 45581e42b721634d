/*
 * Checks, streams and registers the proxy kind; reading goes through the same range check that
 * callers can use.
 */
#include "libcorekit/settings/TypeDetectionProxy.h"

bool EstTypeDetectionProxyValide(int64_t valeur)
{
    return valeur >= eDetectionProxyAutomatique && valeur <= eDetectionProxySocks5;
}

QDataStream &operator<<(QDataStream &flux, eTypeDetectionProxy type)
{
    return flux << static_cast<qint32>(type);
}

QDataStream &operator>>(QDataStream &flux, eTypeDetectionProxy &type)
{
    qint32 valeur = 0;
    flux >> valeur;
    // Tested before the range check: after a failed read valeur is 0, itself a valid kind, and
    // would replace the target.
    if (flux.status() != QDataStream::Ok)
        return flux;
    if (!EstTypeDetectionProxyValide(valeur)) {
        // For example 5 is refused here, with type still holding its old value.
        flux.setStatus(QDataStream::ReadCorruptData);
        return flux;
    }
    type = static_cast<eTypeDetectionProxy>(valeur);
    return flux;
}

int EnregistreTypeDetectionProxy()
{
    return qRegisterMetaType<eTypeDetectionProxy>("eTypeDetectionProxy");
}

namespace {
// The name is known before any QVariant is made from a stored name.
[[maybe_unused]] int const kIdTypeDetectionProxyAuChargement = EnregistreTypeDetectionProxy();
} // namespace
