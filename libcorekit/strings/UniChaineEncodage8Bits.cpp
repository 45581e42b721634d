#include <QString>
#include <ostream>
#include <string_view>

#include "libcorekit/strings/UniChaine.h"

using namespace std::string_view_literals;

namespace {

// Canonical composition through Qt, the platform's normaliser here.
UniChaine CompositionNFC(UniChaine const &s)
{
    // Through a view: zero units are text here and must survive.
    std::u16string const compose =
        QString::fromStdU16String(s.Texte()).normalized(QString::NormalizationForm_C).toStdU16String();
    return UniChaine(std::u16string_view(compose));
}

} // namespace

UniChaine UniChaine::DonneCopiePreparee8Bits(Codage codage) const
{
    // Composition only when a decomposed accent is present: the answer is cached,
    // so most texts skip the costly step. An 8-bit code holds é but not e + U+0301.
    UniChaine copie = ContientUnCaractereAccentuayNonBaseUniCode() ? CompositionNFC(*this) : UniChaine(*this);
    copie.ConvertisCarsTypographiques(codage);
    return copie;
}

void PrintTo(UniChaine const &s, std::ostream *o)
{
    UniChaine copie(s);
    copie.Remplace(UniChaine(u"\""sv), UniChaine(u"\\\""sv));
    copie.Remplace(UniChaine(u"\n"sv), UniChaine(u"\\n"sv));
    copie.Remplace(UniChaine(u"\r"sv), UniChaine(u"\\r"sv));
    *o << '"' << copie << '"';
}
