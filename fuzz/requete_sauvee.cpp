// Saved advanced-search queries, as favourites, window states and page links hand
// them back: the bytes (UTF-8) are read as the text form with options, as the
// plain text form, as a page link that carries a query and as a page's state
// text. Neither reader may throw; what they read is written again and
// must read back equal, and the minimal query, the kind of search and the
// numbering of what was read run without fault.

#include <cstdint>
#include <string>

#include "fuzz/ContexteFuzz.h"
#include "fuzz/GraineFuzz.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/searchcriteria/ConstructeursRequetes.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/CtrlRechercheAvancee.h"
#include "libparlance/searchcriteria/DescriptionCritere.h"

namespace {

std::string EnUtf8RequeteFuzz(UniChaine const &texte)
{
    return UniChaine::ConvertisseurUTF8DuFil().to_bytes(texte.Texte());
}

// The same tree: kinds, identifiers, flags, operators, children in order, and the
// same parameters in any slot order (two null values count as the same).
bool MemeRequeteFuzz(CritereRechercheAvancee const &a, CritereRechercheAvancee const &b)
{
    if (a.EstUnGroupe() != b.EstUnGroupe() || !(a.Ident() == b.Ident()) || a.EstCochay() != b.EstCochay())
        return false;
    if (a.EstUnGroupe()) {
        auto const &ga = static_cast<CritereGroupeRechercheAvancee const &>(a);
        auto const &gb = static_cast<CritereGroupeRechercheAvancee const &>(b);
        if (ga.TypeOperateurLogique() != gb.TypeOperateurLogique() || ga.Taille() != gb.Taille())
            return false;
        for (unsigned int i = 0; i < ga.Taille(); ++i)
            if (!MemeRequeteFuzz(*ga.PreteCritereAIndex(i), *gb.PreteCritereAIndex(i)))
                return false;
        return true;
    }
    auto const &sa = static_cast<CritereSimpleRechercheAvancee const &>(a);
    auto const &sb = static_cast<CritereSimpleRechercheAvancee const &>(b);
    if (sa.Parametres().Taille() != sb.Parametres().Taille())
        return false;
    for (auto const &p : sa.Parametres()) {
        ValeurRechercheAvancee const *v = sb.Parametres().DonneValeur(p.first);
        if (!v || !(p.second == *v || (p.second.EstNulle() && v->EstNulle())))
            return false;
    }
    return true;
}

// The same options in the 32 bits the text form holds.
bool MemesOptionsFuzz(CritereRechercheAvancee::TableOptionsRequete const &a,
                      CritereRechercheAvancee::TableOptionsRequete const &b)
{
    if (a.Taille() != b.Taille())
        return false;
    for (auto const &e : a) {
        uint64_t const *v = b.DonneValeur(e.first);
        if (!v || (*v & 0xFFFFFFFFu) != (e.second & 0xFFFFFFFFu))
            return false;
    }
    return true;
}

// Reading what a reader read, written again, gives the same query.
void VerifieRelectureRequeteFuzz(std::shared_ptr<CritereRechercheAvancee> const &critere,
                                 CritereRechercheAvancee::TableOptionsRequete const &options,
                                 CritereRechercheAvancee::TableOptionsAffichage const &affichage)
{
    if (!critere)
        return;
    critere->AjusteIDCritere();
    critere->DonneRequeteMinimale();
    critere->DonneTypeRecherche();
    critere->EstRechercheRapide();
    CritereRechercheAvancee::TableOptionsRequete lues;
    CritereRechercheAvancee::TableOptionsAffichage affichees;
    std::shared_ptr<CritereRechercheAvancee> relu = CritereRechercheAvancee::DeserialiseDeChaineAvecOptions(
        critere->SerialiseDansChaineAvecOptions(options, affichage), lues, affichees);
    // What the writer writes is what the reader keeps: a second round is the first.
    if (!relu || !MemeRequeteFuzz(*relu, *critere) || !MemesOptionsFuzz(lues, options) || !(affichees == affichage))
        __builtin_trap();
}

// Every byte but letters and digits as "%XX", one level of a nested link.
std::string EncodeLienFuzz(std::string const &octets)
{
    static char const kHex[] = "0123456789ABCDEF";
    std::string r;
    for (unsigned char o : octets)
        if ((o >= '0' && o <= '9') || (o >= 'A' && o <= 'Z') || (o >= 'a' && o <= 'z'))
            r += static_cast<char>(o);
        else
            r += {'%', kHex[o >> 4], kHex[o & 15]};
    return r;
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    // Queries the catalogue builds, saved with their options by the writer.
    fixture::ContextePersoFake &contexte = Contexte();
    Graines graines;
    CritereRechercheAvancee::TableOptionsRequete options;
    options[UniChaine(u"BitsLanguesActives")] = 6;
    options[UniChaine(u"AccepteNonAlpha")] = 1;
    CritereRechercheAvancee::TableOptionsAffichage affichage;
    affichage[UniChaine(u"kOptionAffichageRAOrdreTri")] = UniChaine(u"croissant");
    auto tous = std::make_shared<CritereGroupeRechercheAvancee>();
    for (DescriptionCritere const &d : PreteDescriptionsCritere(contexte)) {
        auto groupe = std::make_shared<CritereGroupeRechercheAvancee>();
        std::shared_ptr<CritereSimpleRechercheAvancee> critere = d.CreerCritere(contexte.DonnePrefs());
        if (d.TypeResultatAttendu() == eTypeResultatAttendu::kMot) {
            nbk::ListeC<unsigned char> flexions;
            flexions.Ajoute(3);
            critere->MetsParametre(kParametreResultatAttendu,
                                   ValeurRechercheAvancee(UniChaine(u"chat|d\\x"), UniChaine(u"nom"), 2, flexions,
                                                          static_cast<eLangue>(1), 12));
        }
        groupe->AjouteCritere(critere);
        tous->AjouteCritere(critere);
        graines.push_back(EnUtf8RequeteFuzz(groupe->SerialiseDansChaineAvecOptions(options, affichage)));
    }
    graines.push_back(EnUtf8RequeteFuzz(tous->SerialiseDansChaineAvecOptions(options, affichage)));
    graines.push_back(EnUtf8RequeteFuzz(tous->SerialiseDansChaine()));
    CritereRechercheAvancee::TableOptionsRequete o;
    CritereRechercheAvancee::TableOptionsAffichage a;
    graines.push_back(EnUtf8RequeteFuzz(
        CritereRechercheAvanceAnagrammes(contexte, UniChaine(u"chien"), false, o, a)->SerialiseDansChaineAvecOptions(o, a)));
    // The older word form.
    graines.push_back("Groupe\\|1\\|\\|Conjonction\\|1\\|Simple\\|1\\|Definition\\|1\\|ResultatAttendu\\|Mot\\|chat"
                      "\\|nom\\|3\\|12\\|1\\|4||");
    // The same queries inside page links, and a page's state text.
    for (std::size_t i = 0, n = graines.size(); i < n; ++i)
        graines.push_back("page=rechercheAvancee&parametresOptions=" +
                          EncodeLienFuzz("criteres=" + EncodeLienFuzz(graines[i])));
    graines.push_back("optionsRequete=" + EncodeLienFuzz("BitsLanguesActives=6&Tri=-1") +
                      "&optionsAffichage=" + EncodeLienFuzz("Vue=grille&Ordre=d%C3%A9j%C3%A0"));
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    std::u16string unites;
    UniChaine::ConvertisseurUTF8DuFil().AjouteUnites(
        std::string_view(reinterpret_cast<char const *>(donnees), taille), unites);
    UniChaine const texte{std::u16string_view(unites)};
    CritereRechercheAvancee::TableOptionsRequete options;
    CritereRechercheAvancee::TableOptionsAffichage affichage;
    VerifieRelectureRequeteFuzz(CritereRechercheAvancee::DeserialiseDeChaineAvecOptions(texte, options, affichage),
                                options, affichage);
    VerifieRelectureRequeteFuzz(CritereRechercheAvancee::DeserialiseDeChaine(texte), {}, {});
    // A link read from the same bytes: a query it yields reads back like any other.
    ParametresLien const lien =
        InterpreterQueryString(std::string(reinterpret_cast<char const *>(donnees), taille), true);
    CtrlRechercheAvancee::TableOptionsRecherche optionsLien;
    CtrlRechercheAvancee::TableOptionsAffichage affichageLien;
    VerifieRelectureRequeteFuzz(CtrlRechercheAvancee::LisRequeteDeLien(lien, optionsLien, affichageLien), optionsLien,
                                affichageLien);
    CtrlRechercheAvancee::DeserialiseEtatQueryString(texte, optionsLien, affichageLien);
    return 0;
}
