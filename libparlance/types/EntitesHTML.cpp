#include "libparlance/types/EntitesHTML.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <string>
#include <string_view>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/constants/OrdreChargement.h"

namespace {

struct EntreeEntite {
    char16_t const *nom;
    char16_t code;
};

constexpr EntreeEntite kEntreesHTML[] = {
#include "libparlance/types/EntitesHTML.inc"
};
static_assert(std::size(kEntreesHTML) == 252);

constexpr EntreeEntite kEntreesXML[] = {
    {u"quot", u'"'}, {u"amp", u'&'}, {u"lt", u'<'}, {u"gt", u'>'}, {u"apos", u'\''},
};

using TableNoms = std::map<UniChaine, char16_t>;
using TableCodes = std::map<char16_t, std::u16string_view>;

// A pair whose key is already present is not inserted again: the first wins.
template <std::size_t N>
TableNoms ConstruisNoms(EntreeEntite const (&entrees)[N])
{
    TableNoms table;
    for (EntreeEntite const &e : entrees)
        table.emplace(UniChaine(e.nom), e.code);
    return table;
}

template <std::size_t N>
TableCodes ConstruisCodes(EntreeEntite const (&entrees)[N])
{
    TableCodes table;
    for (EntreeEntite const &e : entrees)
        table.emplace(e.code, std::u16string_view(e.nom));
    return table;
}

// Built in this order, released in the reverse order.
PARLANCE_CHARGE(kOrdreTablesEntites) TableNoms const gNomsHTML = ConstruisNoms(kEntreesHTML);
PARLANCE_CHARGE(kOrdreTablesEntites) TableCodes const gCodesHTML = ConstruisCodes(kEntreesHTML);
PARLANCE_CHARGE(kOrdreTablesEntites) TableNoms const gNomsXML = ConstruisNoms(kEntreesXML);
PARLANCE_CHARGE(kOrdreTablesEntites) TableCodes const gCodesXML = ConstruisCodes(kEntreesXML);

struct Tables {
    TableNoms const &noms;
    TableCodes const &codes;

    UniChaine Nom(char16_t c) const
    {
        auto it = codes.find(c);
        return it == codes.end() ? UniChaine() : UniChaine(it->second);
    }
    char16_t Code(UniChaine const &nom) const
    {
        auto it = noms.find(nom);
        return it == noms.end() ? 0 : it->second;
    }
    std::u16string Encode(std::u16string_view texte) const
    {
        std::u16string sortie;
        sortie.reserve(texte.size());
        for (char16_t c : texte) {
            auto it = codes.find(c);
            if (it == codes.end()) {
                sortie.push_back(c);
            } else {
                sortie.push_back(u'&');
                sortie.append(it->second);
                sortie.push_back(u';');
            }
        }
        return sortie;
    }
    void Majuscule(UniChaine &texte) const
    {
        std::u16string s = texte.Texte();
        if (s.empty())
            return;
        if (s[0] != u'&') {
            s[0] = UniCaractere::Majuscule(s[0]);
        } else {
            std::size_t const fin = s.find(u';', 1);
            if (fin == std::u16string::npos || fin < 2)
                return;
            char16_t const code = Code(UniChaine(std::u16string_view(s).substr(1, fin - 1)));
            char16_t const capitale = UniCaractere::Majuscule(code);
            if (capitale == code)
                return;
            auto it = codes.find(capitale);
            s.replace(1, fin - 1, it == codes.end() ? std::u16string_view() : it->second);
        }
        texte = UniChaine(s);
    }
};

constinit Tables const kHTML{gNomsHTML, gCodesHTML};
constinit Tables const kXML{gNomsXML, gCodesXML};

template <typename T>
T *Instance(std::atomic<T *> &objet)
{
    T *courant = objet.load(std::memory_order_acquire);
    if (courant)
        return courant;
    T *nouveau = new T;
    if (objet.compare_exchange_strong(courant, nouveau, std::memory_order_acq_rel))
        return nouveau;
    delete nouveau;
    return courant;
}

std::atomic<EntitesHTML *> gEntitesHTML{nullptr};
std::atomic<EntitesXML *> gEntitesXML{nullptr};

} // namespace

EntitesHTML *EntitesHTML::instance()
{
    return Instance(gEntitesHTML);
}

void EntitesHTML::LibereSingleton()
{
    delete gEntitesHTML.exchange(nullptr);
}

UniChaine EntitesHTML::DonneEntitePourUnicode(char16_t c) const
{
    return kHTML.Nom(c);
}

char16_t EntitesHTML::DonneUnicodePourEntite(UniChaine const &nom) const
{
    return kHTML.Code(nom);
}

bool EntitesHTML::EstUneEntiteValide(UniChaine const &nom) const
{
    return gNomsHTML.contains(nom);
}

bool EntitesHTML::EstUneEntiteValide(char16_t const *nom, std::size_t longueur) const
{
    return gNomsHTML.contains(UniChaine(std::u16string_view(nom, longueur)));
}

nbk::ChaineN EntitesHTML::TransformeAvecEntitesHTML(nbk::ChaineN const &texte) const
{
    return nbk::ChaineN(std::u16string_view(kHTML.Encode(texte.Prete())));
}

UniChaine EntitesHTML::TransformeAvecEntitesHTML(UniChaine const &texte) const
{
    return UniChaine(kHTML.Encode(texte.Texte()));
}

void EntitesHTML::MajusculisePremiereLettre(UniChaine &texte) const
{
    kHTML.Majuscule(texte);
}

EntitesXML *EntitesXML::instance()
{
    return Instance(gEntitesXML);
}

void EntitesXML::LibereSingleton()
{
    delete gEntitesXML.exchange(nullptr);
}

UniChaine EntitesXML::DonneEntitePourUnicode(char16_t c) const
{
    return kXML.Nom(c);
}

char16_t EntitesXML::DonneUnicodePourEntite(UniChaine const &nom) const
{
    return kXML.Code(nom);
}

bool EntitesXML::EstUneEntiteValide(UniChaine const &nom) const
{
    return gNomsXML.contains(nom);
}

bool EntitesXML::EstUneEntiteValide(char16_t const *nom, std::size_t longueur) const
{
    return gNomsXML.contains(UniChaine(std::u16string_view(nom, longueur)));
}

nbk::ChaineN EntitesXML::TransformeAvecEntites(nbk::ChaineN const &texte) const
{
    return nbk::ChaineN(std::u16string_view(kXML.Encode(texte.Prete())));
}

UniChaine EntitesXML::TransformeAvecEntites(UniChaine const &texte) const
{
    return UniChaine(kXML.Encode(texte.Texte()));
}

void EntitesXML::MajusculisePremiereLettre(UniChaine &texte) const
{
    kXML.Majuscule(texte);
}
