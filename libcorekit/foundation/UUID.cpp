/*
 * Gets fresh identifiers from Qt and keeps only their text.
 */
#include "libcorekit/foundation/UUID.h"

#include <QUuid>

namespace nbk {

UUID::UUID(ChaineN t) : texte(std::move(t))
{
}

UUID::~UUID() = default;

UUID UUID::UUID1()
{
    // By default toString() would add enclosing braces.
    return UUID(ChaineN(QUuid::createUuid().toString(QUuid::WithoutBraces).toLower()));
}

} // namespace nbk
