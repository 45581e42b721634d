#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"

#include "libcorekit/settings/DLocale.h"
#include "libparlance/constants/OrdreChargement.h"
#include "libparlance/constants/ValeursVidesRechercheAvancee.h"

PARLANCE_CHARGE(kOrdreClesOptions)
ValeurRechercheAvancee const ValeurRechercheAvancee::MotVide =
    ValeurRechercheAvancee::DepuisMot(UniChaine(), 0, eLangue{}, nbk::ChaineN());
PARLANCE_CHARGE(kOrdreClesOptions)
ValeurRechercheAvancee const ValeurRechercheAvancee::ChaineVide = ValeurRechercheAvancee::DepuisChaine(UniChaine());

ValeurRechercheAvancee::ValeurRechercheAvancee(UniChaine forme, UniChaine categorie, uint32_t noCategorie,
                                               nbk::ListeC<unsigned char> const &nosFlexions, eLangue langue,
                                               uint32_t noMot)
    : ValeurRechercheAvancee(std::move(forme), std::move(categorie), noCategorie, nosFlexions, langue, noMot,
                             nbk::ChaineN(langue == eLangue::Francais ? u"FR" : u"EN"))
{
}

ValeurRechercheAvancee::ValeurRechercheAvancee(UniChaine forme, UniChaine categorie, uint32_t noCategorie,
                                               nbk::ListeC<unsigned char> const &nosFlexions, eLangue langue,
                                               uint32_t noMot, nbk::ChaineN identDico)
{
    Mot mot;
    mot.texte = std::move(forme);
    mot.noMot = noMot;
    mot.langue = static_cast<int32_t>(langue);
    mot.identDico = std::move(identDico);
    mot.categorie = std::move(categorie);
    mot.noCategorie = noCategorie;
    for (unsigned char no : nosFlexions)
        mot.nosFlexions.Ajoute(no);
    contenu = std::move(mot);
}

ValeurRechercheAvancee ValeurRechercheAvancee::DepuisMot(UniChaine texte, uint32_t noMot, eLangue langue,
                                                         nbk::ChaineN identDico)
{
    ValeurRechercheAvancee v;
    Mot mot;
    mot.texte = std::move(texte);
    mot.noMot = noMot;
    mot.langue = static_cast<int32_t>(langue);
    mot.identDico = std::move(identDico);
    v.contenu = std::move(mot);
    return v;
}

ValeurRechercheAvancee ValeurRechercheAvancee::DepuisChaine(UniChaine texte)
{
    ValeurRechercheAvancee v;
    v.contenu = Chaine{std::move(texte)};
    return v;
}

ValeurRechercheAvancee ValeurRechercheAvancee::DepuisNombre(int64_t nombre)
{
    ValeurRechercheAvancee v;
    v.contenu = nombre;
    return v;
}

ValeurRechercheAvancee ValeurRechercheAvancee::DepuisEnumeration(UniChaine ident)
{
    ValeurRechercheAvancee v;
    v.contenu = Enumeration{std::move(ident)};
    return v;
}

ValeurRechercheAvancee ValeurRechercheAvancee::DepuisNosFlexions(ListeNosFlexions nos)
{
    ValeurRechercheAvancee v;
    v.contenu = std::move(nos);
    return v;
}

ValeurRechercheAvancee ValeurRechercheAvancee::DepuisOptionsRecherche(TableOptions options)
{
    ValeurRechercheAvancee v;
    v.contenu = std::move(options);
    return v;
}

UniChaine const &ValeurRechercheAvancee::ValeurChaine() const
{
    if (auto const *m = std::get_if<Mot>(&contenu))
        return m->texte;
    if (auto const *c = std::get_if<Chaine>(&contenu))
        return c->texte;
    if (auto const *e = std::get_if<Enumeration>(&contenu))
        return e->ident;
    return ValeurVideRechercheAvancee<UniChaine>();
}

int64_t ValeurRechercheAvancee::ValeurNombre() const
{
    auto const *n = std::get_if<int64_t>(&contenu);
    return n ? *n : 0;
}

UniChaine const &ValeurRechercheAvancee::ValeurForme() const
{
    auto const *m = std::get_if<Mot>(&contenu);
    return m ? m->texte : ValeurVideRechercheAvancee<UniChaine>();
}

UniChaine const &ValeurRechercheAvancee::ValeurCategorie() const
{
    auto const *m = std::get_if<Mot>(&contenu);
    return m ? m->categorie : ValeurVideRechercheAvancee<UniChaine>();
}

uint32_t ValeurRechercheAvancee::ValeurNoCategorie() const
{
    auto const *m = std::get_if<Mot>(&contenu);
    return m ? m->noCategorie : 0;
}

uint32_t ValeurRechercheAvancee::ValeurNoMot() const
{
    auto const *m = std::get_if<Mot>(&contenu);
    return m ? m->noMot : 0;
}

eLangue ValeurRechercheAvancee::ValeurLangue() const
{
    auto const *m = std::get_if<Mot>(&contenu);
    return static_cast<eLangue>(m ? m->langue : 0);
}

nbk::ChaineN const &ValeurRechercheAvancee::ValeurIdentDico() const
{
    auto const *m = std::get_if<Mot>(&contenu);
    return m ? m->identDico : ValeurVideRechercheAvancee<nbk::ChaineN>();
}

ValeurRechercheAvancee::TableLiens const &ValeurRechercheAvancee::ValeurLiensMot() const
{
    auto const *m = std::get_if<Mot>(&contenu);
    return m ? m->liens : ValeurVideRechercheAvancee<TableLiens>();
}

void ValeurRechercheAvancee::MetsLiensMot(TableLiens liens)
{
    if (auto *m = std::get_if<Mot>(&contenu))
        m->liens = std::move(liens);
}

ValeurRechercheAvancee::ListeNosFlexions const &ValeurRechercheAvancee::ValeurNosFlexions() const
{
    // A word without inflection numbers answers the shared empty list, as every
    // other kind does.
    if (auto const *m = std::get_if<Mot>(&contenu); m && !m->nosFlexions.EstVide())
        return m->nosFlexions;
    auto const *l = std::get_if<ListeNosFlexions>(&contenu);
    return l ? *l : ValeurVideRechercheAvancee<ListeNosFlexions>();
}

ValeurRechercheAvancee::TableOptions const &ValeurRechercheAvancee::ValeurOptionsRecherche() const
{
    auto const *t = std::get_if<TableOptions>(&contenu);
    return t ? *t : ValeurVideRechercheAvancee<TableOptions>();
}

namespace {

template <typename K, typename V>
bool TablesEgales(nbk::TableTriee<K, V> const &a, nbk::TableTriee<K, V> const &b)
{
    if (a.Taille() != b.Taille())
        return false;
    for (auto const &e : a) {
        V const *v = b.DonneValeur(e.first);
        if (!v || !(*v == e.second))
            return false;
    }
    return true;
}

} // namespace

bool operator==(ValeurRechercheAvancee const &a, ValeurRechercheAvancee const &b)
{
    if (a.Type() != b.Type())
        return false;
    switch (a.Type()) {
    case ValeurRechercheAvancee::eType::kVide: return true;
    case ValeurRechercheAvancee::eType::kMot:
        return a.ValeurChaine() == b.ValeurChaine() && a.ValeurCategorie() == b.ValeurCategorie() &&
               a.ValeurNoCategorie() == b.ValeurNoCategorie() && a.ValeurNoMot() == b.ValeurNoMot() &&
               a.ValeurNosFlexions() == b.ValeurNosFlexions() && a.ValeurLangue() == b.ValeurLangue() &&
               a.ValeurIdentDico() == b.ValeurIdentDico() && TablesEgales(a.ValeurLiensMot(), b.ValeurLiensMot());
    case ValeurRechercheAvancee::eType::kChaine:
    case ValeurRechercheAvancee::eType::kEnumeration: return a.ValeurChaine() == b.ValeurChaine();
    case ValeurRechercheAvancee::eType::kNombre: return a.ValeurNombre() == b.ValeurNombre();
    case ValeurRechercheAvancee::eType::kNosFlexions: return a.ValeurNosFlexions() == b.ValeurNosFlexions();
    case ValeurRechercheAvancee::eType::kOptionsRecherche:
        return TablesEgales(a.ValeurOptionsRecherche(), b.ValeurOptionsRecherche());
    }
    return false;
}
