#include <QString>
#include <string>

#include "libcorekit/strings/UniChaine.h"

UniChaine UniChaine::DonneCompositionCanonique() const
{
    // The accent answer is cached, so most texts skip the normaliser.
    if (!ContientUnCaractereAccentuayNonBaseUniCode())
        return *this;
    // Through a view both ways: zero units are text here and must survive.
    std::u16string const compose =
        QString::fromStdU16String(Texte()).normalized(QString::NormalizationForm_C).toStdU16String();
    return UniChaine(std::u16string_view(compose));
}
