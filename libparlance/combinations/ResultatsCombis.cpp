// The page of a word's combinations: the hierarchy of senses, display groups and
// combinations built from the controller's look-up, their texts, strengths and
// translations, and the comparison with another word.

#include "libparlance/combinations/ResultatsCombis.h"

#include <cmath>
#include <exception>
#include <utility>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/combinations/ArbreCombi.h"
#include "libparlance/combinations/Combi.h"
#include "libparlance/combinations/TraductionCombiAfficheeImpl.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/text/GestionnaireRechercheDico.h"

namespace {

// Only level 1 turns filtering on; any other level gives unfiltered results. The level is read at
// each call, so a later comparison follows the preferences of the interface passed to it, not
// those in force when the results were built.
bool FiltreResultatsCombis(InterfaceRovavoImpl const &interface)
{
    return interface.DonnePrefs().DonneNiveauFiltrage() == 1;
}

} // namespace

// The virtual destructors of the four interfaces are defined here, out of line. Being virtual,
// they let a delete through an interface pointer reach the implementation's destructor.
ResultatsCombis::~ResultatsCombis() = default;
SensCombiAffiche::~SensCombiAffiche() = default;
GroupeCombiAffiche::~GroupeCombiAffiche() = default;
CombiAffichee::~CombiAffichee() = default;

// ---- Results ----

ResultatsCombisImpl::ResultatsCombisImpl() = default;

ResultatsCombisImpl::ResultatsCombisImpl(InterfaceRovavoImpl &interface, InterfaceRovavo_MotResultat const &mot,
                                         CtrlCombi const &ctrl)
{
    // This fills parSens, maximum and combis together and must come before the loop, which builds
    // displays only from what parSens holds.
    ctrl.DonneCombisMot(&interface, parSens, &mot, FiltreResultatsCombis(interface), maximum, combis);
    for (auto const &[cle, groupes] : parSens) {
        // The sense display keeps the addresses of the map's own key and value, not copies.
        // Entries of parSens must therefore not be removed or replaced while the displays exist.
        auto *s = new SensCombiAfficheImpl(this, &cle, &groupes);
        sens.push_back(s);
        // Both lists hold the same pointer. Only the typed list is used for deletion, so an
        // element must always be added to both and deleted once. Senses, groups, combinations and
        // translations all follow this pattern.
        sensAffiches.push_back(s);
    }
}

ResultatsCombisImpl::~ResultatsCombisImpl()
{
    // The displays first: they point at the combinations.
    for (SensCombiAfficheImpl *s : sens)
        delete s;
    for (Combi *c : combis)
        delete c;
    for (Combi *c : combisComparaison)
        delete c;
}

// The order matters: displays of the old matches go first, then the links to them, then the
// matches themselves, and only then does the new look-up run. Pointers obtained earlier from
// DonneComparaison are invalid after this call.
void ResultatsCombisImpl::CompareAvecAutreMot(InterfaceRovavoImpl &interface, InterfaceRovavo_MotResultat const &autre,
                                              CtrlCombi const &ctrl)
{
    for (SensCombiAfficheImpl *s : sens)
        for (GroupeCombiAfficheImpl *g : s->DonneGroupesImpl())
            for (CombiAfficheeImpl *c : g->DonneCombisImpl())
                c->OteComparaison();
    // Without this reset, a combination with no match in the new comparison could keep pointing at
    // one deleted just below.
    for (Combi *c : combis)
        c->comparaison = nullptr;
    for (Combi *c : combisComparaison)
        delete c;
    // Emptying the list keeps the deleted pointers from being deleted again by the destructor or
    // by the next comparison.
    combisComparaison.clear();
    maximumComparaison = 0;
    ctrl.CompareCombisMots(&interface, &autre, parSens, FiltreResultatsCombis(interface), maximumComparaison,
                           combisComparaison);
}

// ---- Senses ----

SensCombiAfficheImpl::SensCombiAfficheImpl(ResultatsCombisImpl const *resultats_, SensCombi const *sens_,
                                           GroupesCombisAffiches const *groupes_)
    : resultats(resultats_), sens(sens_), carte(groupes_)
{
    for (auto const &[groupe, entrees] : *carte) {
        auto *g = new GroupeCombiAfficheImpl(this, &groupe, &entrees);
        groupes.push_back(g);
        groupesAffiches.push_back(g);
    }
}

SensCombiAfficheImpl::~SensCombiAfficheImpl()
{
    for (GroupeCombiAfficheImpl *g : groupes)
        delete g;
}

bool SensCombiAfficheImpl::AfficheEnteteSens() const
{
    // The count is that of the whole page, so the answer is final only once the results are fully
    // built. For example, with two senses of masks 0 and 4, only the second shows its header; a
    // lone sense of mask 4 shows none.
    return resultats && resultats->DonneSens().size() >= 2 && sens->masque != 0;
}

// ---- Groups ----

GroupeCombiAfficheImpl::GroupeCombiAfficheImpl(SensCombiAfficheImpl const *sens_, GroupeCombi const *groupe_,
                                               std::vector<CombiAffichage> const *entrees_)
    : sens(sens_), groupe(groupe_), entrees(entrees_)
{
    // The entry must be taken by reference: the display keeps a pointer to the list inside it,
    // which would dangle if e were a copy.
    for (CombiAffichage const &e : *entrees) {
        auto *c = new CombiAfficheeImpl(e.combi, this, &e);
        combis.push_back(c);
        combisAffichees.push_back(c);
    }
}

GroupeCombiAfficheImpl::~GroupeCombiAfficheImpl()
{
    for (CombiAfficheeImpl *c : combis)
        delete c;
}

// ---- Combinations ----

CombiAfficheeImpl::CombiAfficheeImpl(Combi *combi_, GroupeCombiAfficheImpl const *groupe_,
                                     CombiAffichage const *entree, bool comparaison_)
    : combi(combi_), groupe(groupe_), estComparaison(comparaison_)
{
    if (entree) {
        listeLiees = &entree->liste;
        niveau = entree->niveau;
        for (Combi *liee : entree->liste) {
            // A listed combination gets no entry of its own, so the nesting stops at one level and
            // its niveau stays 0. It shares the group, which its collocate, marks and relative
            // strength depend on.
            auto *c = new CombiAfficheeImpl(liee, groupe, nullptr);
            lieesImpl.push_back(c);
            liees.push_back(c);
        }
    }
    RemplisTraductions();
}

// With no group there is no sense and no results to reach: the marks use a mask of 0 and the
// relative strength is 0.
CombiAfficheeImpl::CombiAfficheeImpl(Combi *combi_) : combi(combi_), groupe(nullptr)
{
    RemplisTraductions();
}

// The combination itself is not deleted here, since the display only borrows it; the comparison
// display goes with its unique_ptr.
CombiAfficheeImpl::~CombiAfficheeImpl()
{
    for (CombiAfficheeImpl *c : lieesImpl)
        delete c;
    for (TraductionCombiAfficheeImpl *t : traductions)
        delete t;
}

void CombiAfficheeImpl::RemplisTraductions()
{
    // In these three cases the translation lists stay empty. The personal context is tested
    // because it is dereferenced just below.
    if (combi == nullptr || combi->TraductionNonApplicable() || combi->DonneContextePerso() == nullptr)
        return;
    nbk::ListeT<TraductionCombi> lues;
    // A damaged translations record shows as no translation.
    try {
        combi->DonneTraductions(*combi->DonneContextePerso(), lues);
    } catch (std::exception const &) {
        // Displays are made only after a complete read, so anything read before the failure is
        // dropped with the local list rather than shown in part.
        return;
    }
    for (TraductionCombi const &t : lues) {
        auto *affichee = new TraductionCombiAfficheeImpl(t);
        traductions.push_back(affichee);
        traductionsAffichees.push_back(affichee);
    }
}

GroupeCombi const *CombiAfficheeImpl::Groupe() const
{
    return groupe ? groupe->DonneGroupe() : nullptr;
}

bool CombiAfficheeImpl::EstLocutionRiche() const
{
    return combi && combi->noMotLocution != 0 && combi->EstLocutionRiche();
}

int CombiAfficheeImpl::CompareScore(CombiAffichee const &autre) const
{
    auto const *a = dynamic_cast<CombiAfficheeImpl const *>(&autre);
    // A missing combination on either side, or another implementation of the interface, compares
    // as equal.
    if (!combi || !a || !a->combi)
        return 0;
    return Combi::CompareScore(combi, a->combi);
}

int CombiAfficheeImpl::CompareTexte(CombiAffichee const &autre) const
{
    // Each side supplies its own sort text, for its own group and with no word given. This goes
    // through the interface, so it works with any implementation, unlike CompareScore.
    return DonneTexteTri(nullptr).CompareLocale(autre.DonneTexteTri(nullptr));
}

bool CombiAfficheeImpl::ALocution() const
{
    return combi && combi->noMotLocution != 0;
}

UniChaine CombiAfficheeImpl::DonneChaineCollocatif() const
{
    return combi ? combi->DonneChaineCollocatif(Groupe()) : UniChaine();
}

UniChaine CombiAfficheeImpl::DonneTexteCombi(InterfaceRovavo_MotResultat const *mot) const
{
    return combi ? combi->DonneTexteCombi(mot) : UniChaine();
}

UniChaine CombiAfficheeImpl::DonneTexteCombiCroisee(InterfaceRovavo_MotResultat const *mot) const
{
    return combi ? combi->DonneTexteCombiCroisee(mot) : UniChaine();
}

UniChaine CombiAfficheeImpl::DonneChaineMarques() const
{
    if (!combi || !combi->interface)
        return UniChaine();
    // The mask of the sense shown in selects the marks; it is 0 outside a group.
    uint64_t const masque = groupe && groupe->DonneSens() ? groupe->DonneSens()->DonneSensCombi().masque : 0;
    return combi->interface->DonneChMarques(combi->DonneMarques(true, masque), false);
}

UniChaine CombiAfficheeImpl::DonneTraductionsTexte() const
{
    UniChaine texte;
    bool premiere = true;
    for (TraductionCombiAfficheeImpl const *t : traductions) {
        // The separator goes before every translation but the first. For example, "house" with
        // context "building", then "home" without one, give "(building)house • home".
        if (!premiere)
            texte += UniChaine(u" \u2022 ");
        premiere = false;
        UniChaine const contexte = t->DonneContexte();
        if (!contexte.EstVide()) {
            texte += UniChaine(u"(");
            texte += contexte;
            texte += UniChaine(u")");
        }
        texte += t->DonneTexte();
    }
    return texte;
}

ChaineSemantique CombiAfficheeImpl::DonneTraductionsStylees() const
{
    UniChaine texte;
    // This case is handled first because no translation was loaded for it, and the loop below
    // would give an empty text. A combination that merely has no translations does give that empty
    // text.
    if (combi && combi->TraductionNonApplicable()) {
        UniChaine message(u"(sans traduction)");
        // Localising needs a personal context; without one the French text is kept.
        if (ContextePerso const *contexte = combi->DonneContextePerso())
            message = UniChaine(Localiser(*contexte, combi->DonneLangue(),
                                          ChaineLocalisable("(sans traduction)",
                                                            "Message affiché lorsqu'une combi n'a pas de traduction. "
                                                            "À traduire par 'no translation'.",
                                                            "LingL")));
        texte += UniChaine(u"<StyleSansTraduction>");
        texte += message;
        texte += UniChaine(u"</StyleSansTraduction>");
        return ChaineSemantique(texte);
    }
    bool premiere = true;
    for (TraductionCombiAfficheeImpl const *t : traductions) {
        if (!premiere)
            texte += UniChaine(u"<StyleTraduction> \u2022 </StyleTraduction>");
        premiere = false;
        UniChaine const contexte = t->DonneContexte();
        if (!contexte.EstVide()) {
            // Unlike the plain text, a space follows the closing parenthesis here, inside the
            // context's style.
            texte += UniChaine(u"<StyleContexte>(");
            texte += contexte;
            texte += UniChaine(u") </StyleContexte>");
        }
        texte += UniChaine(u"<StyleTraduction>");
        texte += t->DonneTexte();
        texte += UniChaine(u"</StyleTraduction>");
    }
    return ChaineSemantique(texte);
}

CombiAffichee *CombiAfficheeImpl::DonneComparaison()
{
    if (comparaison)
        return comparaison.get();
    if (!combi || !combi->DonneCombiComparaison())
        return nullptr;
    // The match takes this combination's group, lists nothing under it, and is flagged so that its
    // strength is measured against the comparison's maximum. The display stays owned here; the
    // caller must not delete it.
    comparaison = std::make_unique<CombiAfficheeImpl>(combi->DonneCombiComparaison(), groupe, nullptr, true);
    return comparaison.get();
}

void CombiAfficheeImpl::OteComparaison()
{
    comparaison.reset();
    // Listed combinations are not in the group's own list, so they are reached only through the
    // combination above them.
    for (CombiAfficheeImpl *c : lieesImpl)
        c->OteComparaison();
}

ContextePerso const *CombiAfficheeImpl::DonneContextePerso() const
{
    return combi ? combi->DonneContextePerso() : nullptr;
}

float CombiAfficheeImpl::DonneForceRelative() const
{
    ResultatsCombisImpl const *resultats =
        groupe && groupe->DonneSens() ? groupe->DonneSens()->DonneResultats() : nullptr;
    if (!combi || !resultats)
        return 0.0f;
    float const m = estComparaison ? resultats->DonneScoreMaximumComparaison() : resultats->DonneScoreMaximum();
    // A maximum of 0 would make the divisor ln(1), which is 0.
    if (m == 0.0f)
        return 0.0f;
    // Adding 1 keeps the logarithm defined for a score of 0, which gives 0; the maximum itself
    // gives 1. For example, a score of 9 with a maximum of 99 gives ln(10) / ln(100) = 0.5.
    return std::log(combi->DonneScore() + 1.0f) / std::log(m + 1.0f);
}

MotResultatImpl *CombiAfficheeImpl::DonneMotCollocatif() const
{
    return combi ? combi->DonneMotCollocatif(Groupe()) : nullptr;
}

InterfaceRovavo_MotResultat *CombiAfficheeImpl::DonneMotResultatLocution(InterfaceRovavoImpl *interface) const
{
    if (!interface || !combi || combi->noMotLocution == 0)
        return nullptr;
    nbk::ChaineN ident;
    combi->DonneIdentDicoLocution(ident);
    // The entry is looked up by its number together with its dictionary identifier, in the context
    // of the interface passed in rather than the combination's own. If no form is found, the
    // result is null.
    std::shared_ptr<rdico::InfoFormeDico> const forme =
        interface->DonneContextePerso().DonneGestionnaireRechercheDico().DonneInfoFormePourNoMotIdentDico(
            combi->noMotLocution, ident, UniChaine(), -1, 0);
    return forme ? interface->CreeMotResultatPourForme(forme, 0, nbk::ChaineN()) : nullptr;
}

int32_t CombiAfficheeImpl::DonneNoCombi() const
{
    return combi ? combi->DonneNoCombi() : 0;
}

UniChaine CombiAfficheeImpl::DonneTexteTri(MotResultatImpl *mot) const
{
    // The word may be null, as it is when CompareTexte calls this.
    return combi ? combi->DonneTexteTri(mot, Groupe()) : UniChaine();
}

int32_t CombiAfficheeImpl::DonneTraitFortFaiblePourDico() const
{
    MotResultatImpl const *collocatif = DonneMotCollocatif();
    ContextePerso const *contexte = DonneContextePerso();
    // The result is also 0 when there is a collocate but no personal context to read the mark
    // with.
    return collocatif && contexte ? collocatif->DonneTraitFortFaiblePourDico(*contexte) : 0;
}

int32_t CombiAfficheeImpl::DonneTraitPositifNegatifPourDico() const
{
    MotResultatImpl const *collocatif = DonneMotCollocatif();
    ContextePerso const *contexte = DonneContextePerso();
    return collocatif && contexte ? collocatif->DonneTraitPositifNegatifPourDico(*contexte) : 0;
}

bool CombiAfficheeImpl::TraductionNonApplicable() const
{
    return combi && combi->TraductionNonApplicable();
}
