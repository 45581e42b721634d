/*
 * Supplies the neutral answers of the dictionary interface and its word results, creates the
 * interface, cleans headwords and prepares search options. Creation goes through one replaceable
 * factory shared by the whole process, with InterfaceRovavoImpl as the default. Each proposition
 * preset starts from a record that already holds a time limit of 1 and a maximum of 10 words, then
 * replaces or adds entries according to the kind of search.
 */
#include "libparlance/types/InterfaceRovavo.h"

#include <utility>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/types/InfoMot.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/searchcriteria/FonctionsChainesRecherche.h"
#include "libparlance/text/IdentificateurMotUniversel.h"
#include "libparlance/types/IdMot.h"

InterfaceRovavo_MotResultat::~InterfaceRovavo_MotResultat() = default;
InterfaceRovavo::~InterfaceRovavo() = default;

BornePrisme *InterfaceRovavo::CreeBornePrismePourTexte(nbk::ChaineN const &, int32_t) { return nullptr; }

BornePrisme *InterfaceRovavo::CreeBornePrismePourForme(rdico::InfoFormeDico const &, int32_t, nbk::ChaineN const &)
{
    return nullptr;
}

uint64_t InterfaceRovavo_MotResultat::NombreDeLettres(bool avecAffixes) const
{
    // Kept in a local because the u16string_view made from it does not own its characters.
    UniChaine const mot = avecAffixes ? ChaineMot() : ChaineMotSansAffixes();
    return CompteNombreLettresPourRA(nbk::ChaineN(std::u16string_view(mot.Texte())), false);
}

bool InterfaceRovavo_MotResultat::EstExcluDeLAnalyse(bool) const
{
    return false;
}

nbk::ListeC<IdArticle> InterfaceRovavo_MotResultat::DonneArticlesGuides(ContextePerso const &) const
{
    return {};
}

void InterfaceRovavo::PrepareMotRetrouve(InterfaceRovavo_MotResultat *, bool) {}

InterfaceRovavo_MotResultat *InterfaceRovavo::CreeMotResultatPourForme(std::shared_ptr<rdico::InfoFormeDico> const &,
                                                                      uint32_t, nbk::ChaineN const &)
{
    return nullptr;
}

// Empty stands for "no label": DonneCategorieLongueMot tests for it and falls back on the result's
// own categories.
UniChaine InterfaceRovavo::DonneCategLongueMot(InterfaceRovavo_MotResultat const *, bool, bool, bool)
{
    return UniChaine();
}

UniChaine InterfaceRovavo::DonneChaineFlexion(uint16_t const &, uint32_t, eLangue, eTypForme)
{
    return UniChaine();
}

std::vector<nbk::ChaineN> InterfaceRovavo_MotResultat::DonneListeVariantes(ContextePerso const &) const
{
    return {};
}

std::map<uint16_t, std::vector<nbk::ChaineN>>
InterfaceRovavo_MotResultat::DonneListeGraphiesParFlexion(ContextePerso const &,
                                                          std::optional<std::set<nbk::ChaineN>> const &) const
{
    return {};
}
InfoMot::~InfoMot() = default;

IdMot InfoMot::CreeCleMot(bool sansGraphie) const
{
    IdMot id;
    DonneIdentDicoEtNoMot(id, sansGraphie);
    return id;
}

namespace {

uint64_t MasqueDeLangue(eLangue langue)
{
    // The shift is done on 32 bits before the result widens to uint64_t, so the language's value
    // must lie between 0 and 31. A language of value 2 gives 4.
    return 1u << static_cast<int32_t>(langue);
}

// Every preset starts from a record over an empty table.
InterfaceRovavo::OptionProposition NouvellesOptions(CritereRechercheAvancee::eOperateurCritereMot operateur,
                                                    bool changementLangueAutoPermis)
{
    InterfaceRovavo::OptionProposition options;
    options.operateur = operateur;
    options.ChangementLangueAutoPermis = changementLangueAutoPermis;
    return options;
}

} // namespace

InterfaceRovavo::OptionProposition::OptionProposition() : OptionProposition(TableOptions()) {}

// The parameter hides the member of the same name and has been moved from by the time the body
// runs, hence this->options for the two default entries.
InterfaceRovavo::OptionProposition::OptionProposition(TableOptions &&options)
    : options(std::move(options)), critere(kCritereMot)
{
    this->options.Insere(rdico::LimiteTemps, 1);
    this->options.Insere(rdico::MaxMotsATrouver, 10);
}

namespace {

InterfaceRovavo::FabriqueInstance &FabriqueInstalee()
{
    // A static inside the function is built on first use, so a factory can be installed even
    // during the initialisation of other static objects. It stays empty until then.
    static InterfaceRovavo::FabriqueInstance fabrique;
    return fabrique;
}

} // namespace

// Installing an empty factory brings back the default creation. The assignment takes no lock, so
// it must not run while another thread is in CreeInstance.
void InterfaceRovavo::MetsFabriqueInstance(FabriqueInstance fabrique)
{
    FabriqueInstalee() = std::move(fabrique);
}

InterfaceRovavo *InterfaceRovavo::CreeInstance(ContextePerso const &contexte)
{
    if (FabriqueInstance const &fabrique = FabriqueInstalee())
        return fabrique(contexte);
    return InterfaceRovavoImpl::CreeInstance(contexte);
}

// The raw pointer becomes owned here, so an installed factory must return an object that the
// caller may delete, not a shared one.
std::unique_ptr<InterfaceRovavo> InterfaceRovavo::CreeInstanceUnique(ContextePerso const &contexte)
{
    return std::unique_ptr<InterfaceRovavo>(CreeInstance(contexte));
}

// Works in place, and the order matters: blanks are reduced and accents composed before the length
// is measured, so a letter followed by a combining accent that composes with it counts once. A
// headword that is only U+0007 becomes empty.
void InterfaceRovavo::NettoieVedette(UniChaine &vedette)
{
    vedette.NettoieBlancs();
    vedette.ConsolideBlancs();
    vedette = vedette.DonneCompositionCanonique();
    if (vedette.Longueur() == 1 && vedette[0] == u'\u0007') {
        vedette = UniChaine();
        return;
    }
    // A headword is at most 149 characters, cut at a space so that no word is
    // split; a first word that long leaves nothing worth searching.
    constexpr int kLongueurMax = 150;
    if (vedette.Longueur() < kLongueurMax)
        return;
    // The scan starts at index 149, which exists since the length is at least 150. With spaces at
    // 140 and 155, it stops at 140 and keeps characters 0 to 139; with no space up to 149, espace
    // stays -1 and the headword is emptied.
    int espace = -1;
    for (int i = kLongueurMax - 1; i >= 0; --i)
        if (vedette[i] == u' ') {
            espace = i;
            break;
        }
    vedette = espace > 0 ? vedette.SousChaine(0, espace) : UniChaine();
}

// Two null results are not equivalent. A null b is passed on, so MotEquivalent has to cope with
// it.
bool InterfaceRovavo::MotsSontEquivalents(InterfaceRovavo_MotResultat const *a, InterfaceRovavo_MotResultat const *b)
{
    return a && a->MotEquivalent(b);
}

bool InterfaceRovavo::DonneLanguePourFragmentEncoday(UniChaine const &fragment, eLangue &langue)
{
    return IdentificateurMotUniversel::DonneLangue(fragment, langue);
}

// Empty when no module is registered for the language.
UniChaine InterfaceRovavo::DonneCategPourEntreposageExterne(eLangue langue, UniChaine const &categ)
{
    LibparlanceAbs *module = DonneModuleDeLangue(langue);
    return module ? module->DonneCategPourEntreposageExterne(categ) : UniChaine();
}

InterfaceRovavo::OptionProposition InterfaceRovavo::DonneOptionsPropositionChangeVedetteEtOuvrage(eLangue langue)
{
    OptionProposition options = NouvellesOptions(CritereRechercheAvancee::kCorrespond, false);
    options.options.InsereOuRemplace(rdico::RegrouperMotsParRepresentant, 1);
    options.options.InsereOuRemplace(rdico::LimiteTemps, 0);
    options.options.InsereOuRemplace(rdico::MaxMotsATrouver, 10);
    // Without a valid language, the mask 6 (binary 110) turns on the languages of values 1 and 2;
    // MasqueDeLangue must not be given Invalide.
    options.options.InsereOuRemplace(rdico::BitsLanguesActives,
                                     langue == eLangue::Invalide ? 6 : MasqueDeLangue(langue));
    options.options.InsereOuRemplace(rdico::RechercheALaFrappe, 1);
    return options;
}

InterfaceRovavo::OptionProposition
InterfaceRovavo::DonneOptionsPropositionRechercheALaFrappe(CritereRechercheAvancee::eOperateurCritereMot operateur,
                                                           eLangue langue, UniChaine const &texte)
{
    OptionProposition options = NouvellesOptions(operateur, true);
    options.options.InsereOuRemplace(rdico::BitsLanguesActives, MasqueDeLangue(langue));
    // Comes after NouvellesOptions has set the operator, because the adjustments branch on it.
    ModifieOptionsPropositionRechercheALaFrappe(options, texte);
    return options;
}

InterfaceRovavo::OptionProposition
InterfaceRovavo::DonneOptionsPropositionRechercheALaFrappeNbResultatsAutreLangue(eLangue langue)
{
    OptionProposition options = NouvellesOptions(CritereRechercheAvancee::kCorrespond, false);
    options.options.InsereOuRemplace(rdico::RegrouperMotsParRepresentant, 1);
    // One word at most, which is enough to tell whether the other language has a match at all.
    options.options.InsereOuRemplace(rdico::MaxMotsATrouver, 1);
    options.options.InsereOuRemplace(rdico::LimiteTemps, 0);
    options.options.InsereOuRemplace(rdico::BitsLanguesActives, MasqueDeLangue(langue));
    return options;
}

// Unlike the as-you-type presets, this one leaves RechercheALaFrappe unset and sets
// RechercheCorrecteur, with the entries that narrow what may be proposed.
InterfaceRovavo::OptionProposition InterfaceRovavo::DonneOptionsPropositionRechercheALaFrappePourAnalyse(eLangue langue)
{
    OptionProposition options = NouvellesOptions(CritereRechercheAvancee::kCorrespond, true);
    TableOptions &t = options.options;
    t.InsereOuRemplace(rdico::RegrouperMotsParRepresentant, 1);
    t.InsereOuRemplace(rdico::LimiteTemps, 0);
    t.InsereOuRemplace(rdico::BitsLanguesActives, MasqueDeLangue(langue));
    t.InsereOuRemplace(rdico::MaxMotsATrouver, 10);
    t.InsereOuRemplace(rdico::RechercheCorrecteur, 1);
    t.InsereOuRemplace(rdico::AvecAdjPPDicoDefSlmt, 1);
    t.InsereOuRemplace(rdico::NePasInclureMotsInconnus, 1);
    t.InsereOuRemplace(rdico::NePasInclureFormesSpeciales, 1);
    t.InsereOuRemplace(rdico::NePasInclureFautifsAnalyseSlmt, 1);
    return options;
}

// Can be applied to a record already filled: the entries named here are replaced, the others, such
// as the language mask, stay. The maximum ends at 10 for kCorrespond and kAnagramme and at 15 for
// the other operators. For those, a text of one character gives LimiteTemps 1, while an empty text
// or one of two characters keeps 0.
void InterfaceRovavo::ModifieOptionsPropositionRechercheALaFrappe(OptionProposition &options, UniChaine const &texte)
{
    TableOptions &t = options.options;
    t.InsereOuRemplace(rdico::RechercheALaFrappe, 1);
    t.InsereOuRemplace(rdico::RegrouperMotsParRepresentant, 1);
    t.InsereOuRemplace(rdico::LimiteTemps, 0);
    t.InsereOuRemplace(rdico::MaxMotsATrouver, 10);
    if (options.operateur == CritereRechercheAvancee::kCorrespond)
        return;
    if (options.operateur == CritereRechercheAvancee::kAnagramme) {
        t.InsereOuRemplace(rdico::NePasInclureNomsPropres, 1);
        return;
    }
    t.InsereOuRemplace(rdico::MaxMotsATrouver, 15);
    // A pattern of one character matches too much to wait for every dictionary.
    if (texte.Longueur() == 1)
        t.InsereOuRemplace(rdico::LimiteTemps, 1);
}

// Sets only the language change and its target; the other fields keep the defaults of the record.
InterfaceRovavo_OptionRecherche InterfaceRovavo::DonneOptionsRechercheChangementLangueBarreHomographes(eLangue langue)
{
    InterfaceRovavo_OptionRecherche options;
    options.ChangementLangue = true;
    options.Langue = langue;
    return options;
}
