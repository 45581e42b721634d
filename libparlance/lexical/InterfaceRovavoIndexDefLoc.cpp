// The lexical interface's operations on the language modules' index of
// definitions and locutions: the engine's answers (nothing without a module
// index), the multilingual forwarding by language, and the forms of a word
// that an article highlights.

#include <cstdint>
#include <list>
#include <set>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/InterfaceRovavoML.h"
#include "libparlance/prisms/AnalogieLocution.h"
#include "libcorekit/settings/DLocale.h"

// The base answers leave the output lists and sets as they were, so results already gathered by
// the caller stay, and finding nothing shows only as nothing added.
void InterfaceRovavo::DonneAnalogiesMot(InterfaceRovavo_MotResultat const *, std::list<indexdefloc::AnalogieMot> &,
                                        unsigned)
{
}

void InterfaceRovavo::DonneLocutionsNoMot(int32_t, std::list<int32_t> &, unsigned) {}

InterfaceRovavo_MotResultat *InterfaceRovavo::DonneMotAnalogie(indexdefloc::AnalogieMot const &,
                                                               indexdefloc::InfoLocutionAnalogie &details)
{
    // Overwrites whatever the caller's structure held, so the null return never comes with details
    // left from an earlier query.
    details = indexdefloc::InfoLocutionAnalogie();
    return nullptr;
}

void InterfaceRovavo::DonneFormesASurligner(InterfaceRovavo_MotResultat const *, std::set<UniChaine> &) {}

// Adds to what the set already holds, and the set drops repeats: a word whose string equals its
// canonical form and has one other spelling yields two entries.
void InterfaceRovavoImpl::DonneFormesASurligner(InterfaceRovavo_MotResultat const *mot, std::set<UniChaine> &formes)
{
    if (mot == nullptr || mot->EstVide())
        return;
    // Keeps empty strings out of the set, whichever of the three sources they come from.
    auto ajoute = [&formes](UniChaine const &forme) {
        if (!forme.EstVide())
            formes.insert(forme);
    };
    ajoute(mot->ChaineMot());
    ajoute(mot->FormeCanonique());
    for (nbk::ChaineN const &graphie : DonneListeGraphiesPourMot(mot))
        ajoute(T(graphie));
}

namespace {

// The languages of a mask that have their own interface (French, English), in
// increasing order.
template <typename F>
void PourChaqueLangue(unsigned masqueLangues, F &&f)
{
    // The bit tested is 1 shifted by the numeric value of the language, so a language of value 1
    // answers to mask 2. Other bits are ignored, and a zero mask calls f for neither language.
    for (eLangue const langue : {eLangue::Francais, eLangue::Anglais})
        if ((masqueLangues & (1u << static_cast<unsigned>(langue))) != 0)
            f(langue);
}

} // namespace

void InterfaceRovavoML::DonneAnalogiesMot(InterfaceRovavo_MotResultat const *mot,
                                          std::list<indexdefloc::AnalogieMot> &analogies, unsigned masqueLangues)
{
    if (mot == nullptr)
        return;
    PourChaqueLangue(masqueLangues, [&](eLangue langue) {
        InterfaceRovavo *interface = DonneInterfaceRovavoPourLangue(langue);
        // The comparison with this keeps the method from calling itself without end. The forwarded
        // mask holds the bit of this one language.
        if (interface != nullptr && interface != this)
            interface->DonneAnalogiesMot(mot, analogies, 1u << static_cast<unsigned>(langue));
    });
}

void InterfaceRovavoML::DonneLocutionsNoMot(int32_t noMot, std::list<int32_t> &nos, unsigned masqueLangues)
{
    PourChaqueLangue(masqueLangues, [&](eLangue langue) {
        InterfaceRovavo *interface = DonneInterfaceRovavoPourLangue(langue);
        if (interface != nullptr && interface != this)
            interface->DonneLocutionsNoMot(noMot, nos, 1u << static_cast<unsigned>(langue));
    });
}

InterfaceRovavo_MotResultat *InterfaceRovavoML::DonneMotAnalogie(indexdefloc::AnalogieMot const &analogie,
                                                                 indexdefloc::InfoLocutionAnalogie &details)
{
    details = indexdefloc::InfoLocutionAnalogie();
    eLangue const langue = analogie.Langue();
    // Tested before the lookup because DonneInterfaceRovavoPourLangue replaces Invalide and Autre
    // with the language of the first loaded module, which would then be asked about a foreign
    // analogy.
    if (langue != eLangue::Francais && langue != eLangue::Anglais)
        return nullptr;
    InterfaceRovavo *interface = DonneInterfaceRovavoPourLangue(langue);
    return interface != nullptr && interface != this ? interface->DonneMotAnalogie(analogie, details) : nullptr;
}

void InterfaceRovavoML::DonneFormesASurligner(InterfaceRovavo_MotResultat const *mot, std::set<UniChaine> &formes)
{
    if (mot == nullptr)
        return;
    eLangue const langue = mot->DonneLangue();
    InterfaceRovavo *interface = langue == eLangue::Francais || langue == eLangue::Anglais
                                     ? DonneInterfaceRovavoPourLangue(langue)
                                     : nullptr;
    // The fallback needs its qualified name, since an unqualified call would re-enter this method.
    if (interface != nullptr && interface != this)
        interface->DonneFormesASurligner(mot, formes);
    else
        InterfaceRovavoImpl::DonneFormesASurligner(mot, formes);
}
