#pragma once

// How the proxy of the network connections is found, shared by the
// administrator's network ini, the toolkit's proxy panel and the main
// program's choice of proxy. The numeric values are stored (ini files, settings
// streams) and must not change; they also follow the order of the panel's
// choices.
//
// Registered with Qt's meta-type system as "eTypeDetectionProxy", so that a
// QVariant holds it, compares it (equality and ordering by value) and streams
// it as a 32-bit integer.

#include <cstdint>

#include <QDataStream>
#include <QMetaType>

enum eTypeDetectionProxy : int32_t {
    eDetectionProxyAutomatique = 0, // automatic detection
    eDetectionProxyAucun = 1,       // no proxy
    eDetectionProxySysteme = 2,     // the system's proxy
    eDetectionProxyHttp = 3,        // an HTTP proxy, with address and port
    eDetectionProxySocks5 = 4,      // a SOCKS5 proxy, with address and port
};

// Whether the integer is one of the five kinds.
bool EstTypeDetectionProxyValide(int64_t valeur);

// Written as a 32-bit integer. Read back: a value that is no kind, or a
// stream that ends early, leaves the target unchanged and marks the stream
// (ReadCorruptData, ReadPastEnd).
QDataStream &operator<<(QDataStream &flux, eTypeDetectionProxy type);
QDataStream &operator>>(QDataStream &flux, eTypeDetectionProxy &type);

Q_DECLARE_METATYPE(eTypeDetectionProxy)

// Registers the type under its name (done once when libcorekit loads; callers
// may call it again). The meta-type id.
int EnregistreTypeDetectionProxy();
