// The words around a word: its homographs, the members of its families and their
// written forms, the identities of its family, and all its own written forms
// (the identities of its lexical field come with the combinations).

#include <algorithm>
#include <memory>
#include <utility>

#include "libcorekit/foundation/ListeT.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/lexical/OrdreMotPertinent.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/types/StructuresFlexionsVariantesML.h"

namespace {

// Accepts null entries, since deleting a null pointer does nothing. The list is emptied afterwards
// so that no dangling pointer stays in a list that lives on.
void LibereMots(std::list<InterfaceRovavo_MotResultat *> &mots)
{
    for (InterfaceRovavo_MotResultat *m : mots)
        delete m;
    mots.clear();
}

// Appends deep copies in source order. A null entry is copied as null, so positions in the two
// lists still correspond when the target starts empty.
void CloneMots(std::list<InterfaceRovavo_MotResultat *> const &source, std::list<InterfaceRovavo_MotResultat *> &cible)
{
    for (InterfaceRovavo_MotResultat const *m : source)
        cible.push_back(m ? m->Clone() : nullptr);
}

// Only case may separate a homograph from the searched form: a result with
// errors is kept when the engine's word result says they are case errors only.
bool ErreursAdmises(InterfaceRovavo_MotResultat const &mot)
{
    if (mot.DonneNbErreurs() == 0)
        return true;
    // A result with errors that is not a MotResultatImpl cannot say what kind of errors it has, so
    // the failed cast rejects it.
    auto const *impl = dynamic_cast<MotResultatImpl const *>(&mot);
    return impl && impl->ASlmtErreurDeCasse();
}

} // namespace

// Null means that a result has no inflection data. DonneListeFlexionsMotFamille and
// DonneListeGraphiesPourMot both test for it before they read the structure.
std::shared_ptr<StructureFlexionsVariantesML> InterfaceRovavo_MotResultat::DonneFlexionsVariantes(
    ContextePerso const &) const
{
    return nullptr;
}

// The destructor deletes the words of both lists, so a copy has to clone them. Sharing the
// pointers would delete each word twice.
InterfaceRovavo_ListeMotsFamille::InterfaceRovavo_ListeMotsFamille(InterfaceRovavo_ListeMotsFamille const &autre)
    : titre(autre.titre)
{
    CloneMots(autre.mots, mots);
    CloneMots(autre.formesSuppletives, formesSuppletives);
}

InterfaceRovavo_ListeMotsFamille::InterfaceRovavo_ListeMotsFamille(InterfaceRovavo_ListeMotsFamille &&autre) noexcept
    : mots(std::move(autre.mots)), formesSuppletives(std::move(autre.formesSuppletives)),
      titre(std::move(autre.titre))
{
    // The standard does not promise that a moved-from list is empty. Clearing both lists makes
    // sure the source's destructor deletes no word that now belongs to this object.
    autre.mots.clear();
    autre.formesSuppletives.clear();
}

// The parameter is taken by value, so the caller's copy or move is complete before anything
// changes here. After the swaps it holds the old words and deletes them on return, which also
// makes self-assignment work.
InterfaceRovavo_ListeMotsFamille &InterfaceRovavo_ListeMotsFamille::operator=(InterfaceRovavo_ListeMotsFamille autre) noexcept
{
    std::swap(mots, autre.mots);
    std::swap(formesSuppletives, autre.formesSuppletives);
    std::swap(titre, autre.titre);
    return *this;
}

InterfaceRovavo_ListeMotsFamille::~InterfaceRovavo_ListeMotsFamille()
{
    LibereMots(mots);
    LibereMots(formesSuppletives);
}

// Searches under the word's own text without its affixes. The other overload takes the text
// separately, which AHomographe uses to try several spellings of one word.
void InterfaceRovavoImpl::DonneListeHomographes(InterfaceRovavo_MotResultat const &mot,
                                                std::list<InterfaceRovavo_MotResultat *> &liste, bool equivalence,
                                                unsigned masqueLangues)
{
    DonneListeHomographes(mot, mot.ChaineMotSansAffixes(), liste, equivalence, masqueLangues);
}

// Appends the homographs of texte to liste, which keeps what it already held. The steps are a
// dictionary search, the conversion to word results by TraduisListe, then a filter that either
// hands each candidate to the caller or deletes it. With equivalence set, words equivalent to mot
// are left out, so a word does not count as its own homograph.
void InterfaceRovavoImpl::DonneListeHomographes(InterfaceRovavo_MotResultat const &mot, UniChaine const &texte,
                                                std::list<InterfaceRovavo_MotResultat *> &liste, bool equivalence,
                                                uint32_t masqueLangues)
{
    TableOptions options;
    options.InsereOuRemplace(rdico::RechercheDictionnaire, 1);
    options.InsereOuRemplace(rdico::MalgrayCasse, 1);
    options.InsereOuRemplace(rdico::MalgrayVariante, 1);
    options.InsereOuRemplace(rdico::BitsLanguesActives, masqueLangues);
    options.InsereOuRemplace(rdico::NePasDeMinusculiseSelonVedette, 1);
    // The option is 1 only when the filtering level is exactly 1; every other level gives 0.
    options.InsereOuRemplace(rdico::AvecCensure, DonnePrefs().DonneNiveauFiltrage() == 1 ? 1 : 0);

    // The walk holds the manager's shared lock until the homographs are chosen.
    auto recherches = DonneGestionnaireRechercheDico().IterRechercheDicos(
        masqueLangues, rdico::GestionnaireRechercheDico::kFiltreTous);
    nbk::ListeT<std::shared_ptr<rdico::InfoFormeDico>> formes;
    nbk::ChaineN const cherche(texte.Texte());
    while (recherches.Prochain())
        recherches.Objet()->DonneMots(cherche, options, formes, nullptr);
    std::list<InterfaceRovavo_MotResultat *> trouves;
    // The two null indexes and the false enTete argument mean that no placeholder entry is put in
    // front: an unknown text gives an empty list.
    TraduisListe(formes, trouves, texte, nullptr, nullptr, true, false, false, 0, false);

    for (InterfaceRovavo_MotResultat *candidat : trouves) {
        // The test against liste runs after each earlier candidate has been added, so it also
        // removes duplicates within one search. If two candidates are equivalent, the first is
        // kept and the second deleted.
        bool const garde =
            (candidat->MasqueFormat() & (kMasqueMotHorsDico | kMasqueMarqueAutre)) == 0 &&
            candidat->ChaineMotSansAffixes().Egal(texte, UniChaine::kMalgrayCasse) && ErreursAdmises(*candidat) &&
            !(equivalence && mot.MotEquivalent(candidat)) &&
            std::none_of(liste.begin(), liste.end(), [candidat](InterfaceRovavo_MotResultat const *deja) {
                return deja && deja->MotEquivalent(candidat);
            });
        if (garde)
            liste.push_back(candidat);
        else
            delete candidat;
    }
    // Ordered as the most relevant word is chosen, the caller's earlier results
    // included.
    OrdreMotPertinent().Trie(liste);
}

// Leaves the list and both counts as the caller set them. Familles then returns an empty list, and
// the family look-ups below add nothing for the word.
void InterfaceRovavoImpl::DonneFamillesMot(InterfaceRovavo_MotResultat const *, bool,
                                           std::list<InterfaceRovavo_ListeMotsFamille> *, int32_t *, int32_t *,
                                           int32_t)
{
}

namespace {

// The families of the word as its module gives them (owned by the list).
std::list<InterfaceRovavo_ListeMotsFamille> Familles(InterfaceRovavoImpl &interface,
                                                     InterfaceRovavo_MotResultat const *mot)
{
    std::list<InterfaceRovavo_ListeMotsFamille> familles;
    if (mot == nullptr)
        return familles;
    // The call wants somewhere to write two counts; they are not used here.
    int32_t compte1 = 0;
    int32_t compte2 = 0;
    interface.DonneFamillesMot(mot, true, &familles, &compte1, &compte2, 0);
    return familles;
}

// Visits the words in mots of each family, not those in formesSuppletives. The families live only
// as long as the loop and delete their words at its end, so an action must copy out what it needs
// and keep no pointer to a member.
template <class Action>
void PourChaqueMembre(InterfaceRovavoImpl &interface, InterfaceRovavo_MotResultat const *mot, Action action)
{
    for (InterfaceRovavo_ListeMotsFamille const &famille : Familles(interface, mot))
        for (InterfaceRovavo_MotResultat const *membre : famille.mots)
            if (membre)
                action(*membre);
}

} // namespace

// Adds for each member its variants and inflections, if it has any, and in every case its
// canonical form.
void InterfaceRovavoImpl::DonneListeFlexionsMotFamille(InterfaceRovavo_MotResultat const *mot,
                                                       std::vector<nbk::ChaineN> &formes)
{
    PourChaqueMembre(*this, mot, [&](InterfaceRovavo_MotResultat const &membre) {
        if (std::shared_ptr<StructureFlexionsVariantesML> const fv = membre.DonneFlexionsVariantes(DonneContextePerso()))
            for (nbk::ChaineN const &f : fv->DonneToutesLesVariantesEtFlexions())
                formes.push_back(f);
        formes.emplace_back(membre.FormeCanonique().Texte());
    });
    // std::unique removes only neighbouring duplicates, hence the sort first. Both work on the
    // whole vector, so forms the caller had already put there are reordered and deduplicated too.
    std::sort(formes.begin(), formes.end());
    formes.erase(std::unique(formes.begin(), formes.end()), formes.end());
}

// Collects the representative's identifier rather than the member's own, so members that share a
// representative count once in the set.
void InterfaceRovavoImpl::DonneListeIDMotFamille(InterfaceRovavo_MotResultat const *mot, std::set<IdMot> &ids)
{
    PourChaqueMembre(*this, mot,
                     [&](InterfaceRovavo_MotResultat const &membre) { ids.insert(membre.DonneIdMotRepresentant()); });
}

// Numbers are stored without their dictionary. A member that is no dictionary word contributes 0.
void InterfaceRovavoImpl::DonneListeNoMotFamille(InterfaceRovavo_MotResultat const *mot, std::set<int> &nos)
{
    PourChaqueMembre(*this, mot, [&](InterfaceRovavo_MotResultat const &membre) { nos.insert(membre.NoMot()); });
}

// Returns the spellings without duplicates and in sorted order, as the set keeps them. A null word
// or one without inflection data gives an empty set.
std::set<nbk::ChaineN> InterfaceRovavoImpl::DonneListeGraphiesPourMot(InterfaceRovavo_MotResultat const *mot)
{
    std::set<nbk::ChaineN> graphies;
    if (mot == nullptr)
        return graphies;
    std::shared_ptr<StructureFlexionsVariantesML> const fv = mot->DonneFlexionsVariantes(DonneContextePerso());
    if (!fv)
        return graphies;
    auto ajouteFlexions = [&graphies](ListeFlexionsML const &flexions) {
        for (std::shared_ptr<StructureFlexionML> const &f : flexions)
            if (f)
                graphies.insert(f->Graphie);
    };
    // The canonical form and the top-level inflections are read only when there are no variants.
    // Otherwise the spellings come from the variants alone: two variants with three inflections
    // each give at most eight spellings.
    if (fv->Variantes.EstVide()) {
        graphies.insert(fv->FormeCanonique);
        ajouteFlexions(fv->Flexions);
    } else {
        for (std::shared_ptr<StructureVarianteML> const &v : fv->Variantes) {
            if (!v)
                continue;
            graphies.insert(v->Graphie);
            ajouteFlexions(v->Flexions);
        }
    }
    return graphies;
}

// A null word leaves the set as it was; otherwise synonyms are added to what it already holds.
void InterfaceRovavoImpl::DonneListeIDMotSynonymes(InterfaceRovavo_MotResultat *mot, std::set<IdMot> &ids)
{
    if (mot != nullptr)
        RemplacementContextuel::AjouteSynonymes(mot, ids, DonneContextePerso());
}

namespace {

// The search of the word's own dictionary, or null for an unknown word or a
// dictionary the manager does not search.
rdico::InterfaceRechercheDico *RechercheDuMot(InterfaceRovavoImpl const &interface,
                                              InterfaceRovavo_MotResultat const *mot)
{
    // Number 0 marks a result that is no dictionary word, so there is no entry to look up in any
    // dictionary.
    if (mot == nullptr || mot->NoMot() == 0)
        return nullptr;
    return interface.DonneGestionnaireRechercheDico().ProxyRechercheDicoIdent(mot->IdentDico());
}

} // namespace

// Gives an empty string when the word has no searchable dictionary. The type is cast to the
// enumeration without a range check, so it must be one of its values; any non-zero drapeau counts
// as true.
UniChaine InterfaceRovavoImpl::DonneResumePourMotEtOuvrage(InterfaceRovavo_MotResultat const *mot, unsigned int type,
                                                           unsigned short drapeau)
{
    rdico::InterfaceRechercheDico *recherche = RechercheDuMot(*this, mot);
    if (recherche == nullptr)
        return UniChaine();
    return UniChaine(recherche->DonneResume(mot->DonneLangue(), this, static_cast<unsigned int>(mot->NoMot()),
                                            static_cast<ResumesDicos::eTypeDictionnaire>(type), drapeau != 0, 0));
}

// Returns false and leaves the list alone when the word has no searchable dictionary. Otherwise
// the result is the dictionary's own answer.
bool InterfaceRovavoImpl::DonneResumesPourMot(InterfaceRovavo_MotResultat const *mot,
                                              nbk::ListeT<ResumesDicos::Resume> *resumes, bool decode, bool drapeau)
{
    rdico::InterfaceRechercheDico *recherche = RechercheDuMot(*this, mot);
    if (recherche == nullptr)
        return false;
    bool const trouve =
        recherche->DonneResumes(mot->DonneLangue(), this, static_cast<unsigned int>(mot->NoMot()), resumes, drapeau);
    // Decoding goes over the whole list whatever the search answered, and is skipped when the
    // caller passed no list.
    if (decode && resumes != nullptr)
        for (ResumesDicos::Resume &r : *resumes)
            r.DecodeEntitesHTML();
    return trouve;
}
