/*
 * Answers questions about a query tree: whether it is active, for which languages, what kind of
 * search it makes, how its criteria are numbered, and whether two trees are equal or merely
 * similar. Groups put each question to their children and combine the answers, while simple
 * criteria decide from their identifier and parameter table. Activity is derived on demand from
 * the flag and the searched value, so nothing has to be refreshed after an edit. Criterion
 * numbers, by contrast, are stored: AjusteIDCritere must run before IdentCriterePourID means
 * anything, and again after the tree changes shape. DonneRequeteMinimale builds a separate tree
 * without inactive simple criteria and refuses one too large for 8-bit numbers.
 */
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"

#include <QLoggingCategory>

#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/ValeursRechercheAvancee.h"
#include "libparlance/searchcriteria/DescriptionCritere.h"
#include "libparlance/searchcriteria/FonctionsChainesRecherche.h"
#include "libparlance/text/RechercheJokers.h"

// The threshold is warning level, so the refusal logged by DonneRequeteMinimale shows without any
// logging configuration.
Q_LOGGING_CATEGORY(lcArbreRequete, "quorvel.parlance.requetes", QtWarningMsg)

namespace {

// The operators after which a word criterion searches on the written form.
bool EstOperateurDeFormeCRA(UniChaine const &op)
{
    // The anagram operator is left out on purpose: DonneTypeRecherche gives it a kind of its own
    // before it consults this list.
    for (UniChaine const *o : {&kOperateurContient, &kOperateurNeContientPas, &kOperateurContientExclusif,
                               &kOperateurCommencePar, &kOperateurNeCommencePasPar, &kOperateurCommenceParExclusif,
                               &kOperateurTerminePar, &kOperateurNeTerminePasPar, &kOperateurTermineParExclusif,
                               &kOperateurCorrespond})
        if (*o == op)
            return true;
    return false;
}

// The bit of a language in a mask of languages; none beyond 31.
unsigned int BitLangueCRA(eLangue langue)
{
    // The cast to unsigned turns a negative language into a huge number, so one test rejects both
    // ends. Shifting a 32-bit value by 32 or more is undefined in C++, hence the 0. Language 3
    // gives 8; language -1 becomes 4294967295 and gives 0, a mask that matches nothing.
    auto const n = static_cast<uint32_t>(langue);
    return n < 32 ? 1u << n : 0u;
}

} // namespace

// ---- Base ----

CritereRechercheAvancee::~CritereRechercheAvancee() = default;

UniChaine const &CritereRechercheAvancee::IdentificateurAvecOperateur(eOperateurCritereMot operateur)
{
    // The test for at least 1 keeps operator 0 from matching a table entry that is not a word
    // operator; 0 falls through to "Correspond", which OperateurAvecIdentificateur turns back into
    // 0.
    for (InfoOperateur const &o : DonneInfosOperateurs())
        if (o.codeMot >= 1 && o.codeMot == operateur)
            return *o.ident;
    return kOperateurCorrespond;
}

CritereRechercheAvancee::eOperateurCritereMot
CritereRechercheAvancee::OperateurAvecIdentificateur(UniChaine const &ident)
{
    InfoOperateur const *o = InfoOperateurPourIdent(ident);
    return static_cast<eOperateurCritereMot>(o && o->codeMot >= 1 ? o->codeMot : 0);
}

bool CritereRechercheAvancee::ContientCritere(UniChaine const &identCritere,
                                              CritereRechercheAvancee const **premier) const
{
    // All matches are collected in a fresh list and the first, in depth-first order, is kept.
    // *premier is left untouched when nothing matches, so callers must look at the result first.
    // The pointer is a plain one into the tree and lives no longer than the criterion it
    // designates.
    ListeCriteresConst trouves;
    ContientCriteres(identCritere, trouves);
    if (trouves.Taille() == 0)
        return false;
    if (premier)
        *premier = *trouves.begin();
    return true;
}

void CritereRechercheAvancee::AjusteIDCritere()
{
    // One counter travels through the whole tree by pointer, so numbering continues from one group
    // to the next. It holds 8 bits: a 257th simple criterion would receive 0 again, which is why
    // larger trees are refused elsewhere.
    unsigned char compteur = 0;
    _AjusteIDCritere(&compteur);
}

void CritereRechercheAvancee::MetsEstActif(bool estActif)
{
    // Sets the flag only. A simple criterion whose searched value is empty stays inactive even
    // after a call with true.
    actif = estActif;
}

bool CritereRechercheAvancee::operator==(CritereRechercheAvancee const &autre) const
{
    // Both sides must be of the same kind before the casts below, which are unchecked and rely on
    // EstUnGroupe telling the real class.
    if (!(ident == autre.ident) || EstActif() != autre.EstActif() || EstUnGroupe() != autre.EstUnGroupe())
        return false;
    // The casts select the comparison of the subclass. Without them this same function would be
    // chosen again and would call itself forever.
    if (EstUnGroupe())
        return static_cast<CritereGroupeRechercheAvancee const &>(*this) ==
               static_cast<CritereGroupeRechercheAvancee const &>(autre);
    return static_cast<CritereSimpleRechercheAvancee const &>(*this) ==
           static_cast<CritereSimpleRechercheAvancee const &>(autre);
}

bool CritereRechercheAvancee::EstSimilaire(CritereRechercheAvancee const &autre) const
{
    if (!(ident == autre.ident) || EstActif() != autre.EstActif() || EstUnGroupe() != autre.EstUnGroupe())
        return false;
    if (EstUnGroupe())
        return static_cast<CritereGroupeRechercheAvancee const &>(*this).EstSimilaire(
            static_cast<CritereGroupeRechercheAvancee const &>(autre));
    return static_cast<CritereSimpleRechercheAvancee const &>(*this).EstSimilaire(
        static_cast<CritereSimpleRechercheAvancee const &>(autre));
}

// ---- Simple criterion ----

CritereSimpleRechercheAvancee::CritereSimpleRechercheAvancee(UniChaine const &ident, TableParametres parametres)
    : CritereRechercheAvancee(ident), parametres(std::move(parametres))
{
}

CritereSimpleRechercheAvancee::~CritereSimpleRechercheAvancee() = default;

ValeurRechercheAvancee const &CritereSimpleRechercheAvancee::Parametre(UniChaine const &cle) const
{
    // One shared null value stands in for absent parameters, so a reference can be returned
    // without adding an entry. Otherwise the reference points into the table of this criterion; do
    // not keep it across a change of the parameters.
    static ValeurRechercheAvancee const nulle;
    ValeurRechercheAvancee const *v = parametres.DonneValeur(cle);
    return v ? *v : nulle;
}

void CritereSimpleRechercheAvancee::MetsParametre(UniChaine const &cle, ValeurRechercheAvancee valeur)
{
    parametres[cle] = std::move(valeur);
}

bool CritereSimpleRechercheAvancee::EstActif() const
{
    return actif && !Parametre(kParametreResultatAttendu).EstVide();
}

bool CritereSimpleRechercheAvancee::ContientCriteres(UniChaine const &identCritere,
                                                     ListeCriteresConst &trouves) const
{
    if (!(ident == identCritere) || !EstActif())
        return false;
    trouves.Ajoute(this);
    return true;
}

CritereRechercheAvancee::TypeRecherche CritereSimpleRechercheAvancee::DonneTypeRecherche() const
{
    if (!EstActif() || !(ident == kCritereMot))
        return kAucuneRecherche;
    // The anagram operator is tested before the wildcards, so an anagram search whose text
    // contains a wildcard is still reported as an anagram search.
    ValeurRechercheAvancee const &op = Parametre(kParametreOperateur);
    if (op.DonneChaineXML() == kOperateurAnagramme)
        return kRechercheAnagramme;
    nbk::ChaineN const texte(Parametre(kParametreResultatAttendu).DonneChaineXML());
    if (rdico::ChaineContientJokers(texte) || EstOperateurDeFormeCRA(op.ValeurChaine()))
        return kRechercheForme;
    return kAucuneRecherche;
}

UniChaine const &CritereSimpleRechercheAvancee::IdentCriterePourID(unsigned char no) const
{
    // Every criterion starts with number 0, so until AjusteIDCritere has run, asking for 0 matches
    // any of them.
    return no == noCritere ? ident : kUniChaineNulle;
}

void CritereSimpleRechercheAvancee::_AjusteIDCritere(unsigned char *compteur)
{
    // The number is stored in the criterion itself. A criterion shared by two trees therefore has
    // a single number, that of the tree numbered last.
    noCritere = (*compteur)++;
}

bool CritereSimpleRechercheAvancee::EstActifPourBitLangue(ContextePerso const &contexte, unsigned int masque) const
{
    if (!EstActif())
        return false;
    // Two conditions apply. When the criterion expects a word, the language of that word must be
    // in the mask: with mask 1 (language 0 only), a word of language 1 has bit 2 and fails. Then
    // the catalogue must offer the criterion in at least one language of the mask.
    DescriptionCritere const &description = PreteDescriptionsCritere(contexte, ident);
    if (description.TypeResultatAttendu() == eTypeResultatAttendu::kMot &&
        (masque & BitLangueCRA(Parametre(kParametreResultatAttendu).ValeurLangue())) == 0)
        return false;
    return (masque & description.Langues()) != 0;
}

bool CritereSimpleRechercheAvancee::EstActifPourLangue(ContextePerso const &contexte, eLangue langue) const
{
    return EstActifPourBitLangue(contexte, BitLangueCRA(langue));
}

bool CritereSimpleRechercheAvancee::DoitChangerLangue(ContextePerso const &contexte) const
{
    return (PreteDescriptionsCritere(contexte, ident).OptionsEntreeValeur() & kEntreeAutreLangue) != 0;
}

bool CritereSimpleRechercheAvancee::EstRechercheRapide() const
{
    if (!EstActif())
        return false;
    if (ident == kCritereDefinition || ident == kCritereRime || ident == kCritereTraduction ||
        ident == kCritereMotCompose)
        return true;
    // A word criterion is quick only as an anagram search; its other operators do not qualify.
    return ident == kCritereMot && Parametre(kParametreOperateur) == ValeurRechercheAvancee(kOperateurAnagramme);
}

bool CritereSimpleRechercheAvancee::EstRechercheSimple() const
{
    return EstActif() && ident == kCritereMot;
}

std::shared_ptr<CritereRechercheAvancee> CritereSimpleRechercheAvancee::Clone() const
{
    return std::make_shared<CritereSimpleRechercheAvancee>(*this);
}

std::shared_ptr<CritereRechercheAvancee> CritereSimpleRechercheAvancee::DonneRequeteMinimale() const
{
    // The result is a copy, so later edits to the original do not reach the minimal query.
    return EstActif() ? std::make_shared<CritereSimpleRechercheAvancee>(*this) : nullptr;
}

bool CritereSimpleRechercheAvancee::ComparePourEgalite(CritereSimpleRechercheAvancee const &autre,
                                                       bool sansResultatAttendu) const
{
    // Comparing the sizes first lets one pass be enough for full equality: if both tables have as
    // many entries and each key here is found there with an equal value, no extra key can remain
    // on the other side. The criterion number is not compared.
    if (!(ident == autre.ident) || EstActif() != autre.EstActif() ||
        parametres.Taille() != autre.parametres.Taille())
        return false;
    for (auto const &p : parametres) {
        if (sansResultatAttendu && p.first == kParametreResultatAttendu)
            continue;
        ValeurRechercheAvancee const *v = autre.parametres.DonneValeur(p.first);
        if (!v || !(p.second == *v))
            return false;
    }
    return true;
}

bool CritereSimpleRechercheAvancee::operator==(CritereSimpleRechercheAvancee const &autre) const
{
    return ComparePourEgalite(autre, false);
}

bool CritereSimpleRechercheAvancee::EstSimilaire(CritereSimpleRechercheAvancee const &autre) const
{
    return ComparePourEgalite(autre, true);
}

ChaineLocalisable CritereSimpleRechercheAvancee::EtiquettePourValeur(unsigned int valeur, bool abrege) const
{
    return ident == kCritereFrequence ? EtiquetteRangFrequenceRA(valeur, abrege) : ChaineLocalisable();
}

// ---- Group ----

CritereGroupeRechercheAvancee::CritereGroupeRechercheAvancee(CritereGroupeRechercheAvancee const &autre)
    : CritereRechercheAvancee(autre), operateur(autre.operateur), enfants(16)
{
    // Clone is virtual, so each child keeps its real class. Null children are copied as null to
    // keep every index the same as in the source.
    for (auto const &c : autre.enfants)
        enfants.Ajoute(c ? c->Clone() : nullptr);
}

CritereGroupeRechercheAvancee &CritereGroupeRechercheAvancee::operator=(CritereGroupeRechercheAvancee const &autre)
{
    if (this != &autre) {
        CritereRechercheAvancee::operator=(autre);
        operateur = autre.operateur;
        // Copies the pointers, unlike the copy constructor: a change made to a child through one
        // group is then seen through the other. Use Clone when the trees must be independent.
        enfants = autre.enfants;
    }
    return *this;
}

CritereGroupeRechercheAvancee::~CritereGroupeRechercheAvancee() = default;

void CritereGroupeRechercheAvancee::AjouteCritere(std::shared_ptr<CritereRechercheAvancee> const &critere)
{
    enfants.Ajoute(critere);
}

void CritereGroupeRechercheAvancee::InsereCritere(std::shared_ptr<CritereRechercheAvancee> const &critere,
                                                  unsigned int index)
{
    // An index past the end appends instead of throwing, unlike the two methods below: with 3
    // children, index 7 puts the new one at index 3.
    if (index >= enfants.Taille())
        enfants.Ajoute(critere);
    else
        enfants.Insere(index, critere);
}

void CritereGroupeRechercheAvancee::SupprimeCritereAIndex(unsigned int index)
{
    if (index >= enfants.Taille())
        nbk::exceptions::LanceIndexHorsBorne(index, 0, enfants.Taille() - 1);
    // The children after this one move down by one index, so a loop that removes while walking
    // forward has to allow for it.
    enfants.Enleve(index);
}

std::shared_ptr<CritereRechercheAvancee> CritereGroupeRechercheAvancee::PreteCritereAIndex(unsigned int index) const
{
    if (index >= enfants.Taille())
        nbk::exceptions::LanceIndexHorsBorne(index, 0, enfants.Taille() - 1);
    // Shares the child instead of copying it, so changes made through the result alter this query.
    // The result is null when the slot holds a null child.
    return enfants[index];
}

void CritereGroupeRechercheAvancee::MetsEstActif(bool)
{
    // The argument is ignored. To silence a group, switch off its children; EstActif then answers
    // false by itself.
    actif = true;
}

bool CritereGroupeRechercheAvancee::EstActif() const
{
    if (!actif)
        return false;
    for (auto const &c : enfants)
        if (c && c->EstActif())
            return true;
    return false;
}

bool CritereGroupeRechercheAvancee::PossedeAuMoinsUnCritereActif() const
{
    // Does not look at the group's own flag, which EstActif does.
    for (auto const &c : enfants)
        if (c && c->PossedeAuMoinsUnCritereActif())
            return true;
    return false;
}

bool CritereGroupeRechercheAvancee::EstActifPourBitLangue(ContextePerso const &contexte, unsigned int masque) const
{
    if (!actif)
        return false;
    // Every non-null child must accept the mask. An inactive simple child answers false, so it
    // makes the whole group answer false, whereas a group without children answers true. The
    // minimal query leaves out the inactive simple criteria.
    for (auto const &c : enfants)
        if (c && !c->EstActifPourBitLangue(contexte, masque))
            return false;
    return true;
}

bool CritereGroupeRechercheAvancee::EstActifPourLangue(ContextePerso const &contexte, eLangue langue) const
{
    // Unlike the mask version, this one starts from the derived activity, so a group without
    // children answers false.
    if (!EstActif())
        return false;
    for (auto const &c : enfants)
        if (c && !c->EstActifPourLangue(contexte, langue))
            return false;
    return true;
}

bool CritereGroupeRechercheAvancee::ContientCriteres(UniChaine const &identCritere,
                                                     ListeCriteresConst &trouves) const
{
    // The results of the children are ignored because the list itself is the answer. It is
    // appended to, never emptied, so pass an empty list when the returned value must speak for
    // this group alone, as ContientCritere does.
    for (auto const &c : enfants)
        if (c)
            c->ContientCriteres(identCritere, trouves);
    return trouves.Taille() > 0;
}

CritereRechercheAvancee::TypeRecherche CritereGroupeRechercheAvancee::DonneTypeRecherche() const
{
    TypeRecherche type = kAucuneRecherche;
    // Relies on the order of the enumeration values: anagram (2) outranks written form (1), which
    // outranks none (0). A group with one form search and one anagram search is reported as an
    // anagram search.
    for (auto const &c : enfants)
        if (c && c->DonneTypeRecherche() > type)
            type = c->DonneTypeRecherche();
    return type;
}

unsigned int CritereGroupeRechercheAvancee::DonneNbCriteresDifferents() const
{
    // Inactive children count too, and a nested group counts through its own identifier, not its
    // contents. Children "Mot", "Mot" and "Rime" give 2.
    nbk::ListeT<UniChaine> vus;
    for (auto const &c : enfants)
        if (c && !vus.Contient(c->Ident()))
            vus.Ajoute(c->Ident());
    return static_cast<unsigned int>(vus.Taille());
}

UniChaine const &CritereGroupeRechercheAvancee::IdentCriterePourID(unsigned char no) const
{
    for (auto const &c : enfants)
        if (c) {
            UniChaine const &i = c->IdentCriterePourID(no);
            // An empty identifier is the sign for "not found in this branch", so the search goes
            // on with the next child.
            if (!i.EstVide())
                return i;
        }
    return kUniChaineNulle;
}

void CritereGroupeRechercheAvancee::_AjusteIDCritere(unsigned char *compteur)
{
    for (auto const &c : enfants)
        if (c)
            c->_AjusteIDCritere(compteur);
}

void CritereGroupeRechercheAvancee::RempliListeCompleteCritere(nbk::ListeT<UniChaine> &liste) const
{
    for (auto const &c : enfants)
        if (c)
            c->RempliListeCompleteCritere(liste);
}

bool CritereGroupeRechercheAvancee::DoitChangerLangue(ContextePerso const &contexte) const
{
    // One child that does not ask for the other language is enough to answer no, even an inactive
    // one. The final test keeps a group with nothing active from answering yes merely because no
    // child objected.
    for (auto const &c : enfants)
        if (c && !c->DoitChangerLangue(contexte))
            return false;
    return PossedeAuMoinsUnCritereActif();
}

bool CritereGroupeRechercheAvancee::EstRechercheRapide() const
{
    // Counts every slot, inactive children included. A quick criterion beside a switched-off one
    // is therefore not recognised here, although it would be once DonneRequeteMinimale has dropped
    // the inactive one.
    return enfants.Taille() == 1 && enfants[0] && enfants[0]->EstRechercheRapide();
}

bool CritereGroupeRechercheAvancee::EstRechercheSimple() const
{
    bool trouve = false;
    for (auto const &c : enfants) {
        if (!c || !c->EstActif())
            continue;
        // A second active child, or one that is not a simple search, settles the answer. Inactive
        // children are skipped, so two "Mot" children with one switched off still make a simple
        // search.
        if (trouve || !c->EstRechercheSimple())
            return false;
        trouve = true;
    }
    return trouve;
}

CritereSimpleRechercheAvancee *CritereGroupeRechercheAvancee::PremierCritereSimple()
{
    for (auto const &c : enfants)
        if (c)
            if (CritereSimpleRechercheAvancee *s = c->PremierCritereSimple())
                return s;
    return nullptr;
}

CritereSimpleRechercheAvancee const *CritereGroupeRechercheAvancee::PremierCritereSimple() const
{
    // Reuses the non-const version, which modifies nothing; the const return type restores the
    // protection for the caller.
    return const_cast<CritereGroupeRechercheAvancee *>(this)->PremierCritereSimple();
}

std::shared_ptr<CritereSimpleRechercheAvancee>
CritereGroupeRechercheAvancee::DonneNiemeCritere(UniChaine const &identCritere, unsigned int position,
                                                 bool actifsSeulement) const
{
    unsigned int compte = 0;
    for (auto const &c : enfants) {
        if (!c || !(c->Ident() == identCritere) || (actifsSeulement && !c->EstActif()))
            continue;
        // The count advances for each match, groups included, so a group takes up a position even
        // though it yields null. With children "Mot", "Rime", inactive "Mot", "Mot", position 1
        // gives the third child, or the fourth when only active ones count.
        if (compte++ == position)
            return c->EstUnGroupe() ? nullptr : std::static_pointer_cast<CritereSimpleRechercheAvancee>(c);
    }
    return nullptr;
}

std::shared_ptr<CritereSimpleRechercheAvancee> CritereGroupeRechercheAvancee::DonnePremierCritereMotActif() const
{
    for (auto const &c : enfants) {
        if (!c || !c->EstRechercheSimple())
            continue;
        // A nested group that passed EstRechercheSimple has exactly one active child, itself a
        // simple search, so the recursion ends on a word criterion and not on null.
        if (c->EstUnGroupe())
            return static_cast<CritereGroupeRechercheAvancee const &>(*c).DonnePremierCritereMotActif();
        return std::static_pointer_cast<CritereSimpleRechercheAvancee>(c);
    }
    return nullptr;
}

std::shared_ptr<CritereRechercheAvancee> CritereGroupeRechercheAvancee::Clone() const
{
    return std::make_shared<CritereGroupeRechercheAvancee>(*this);
}

unsigned int CritereGroupeRechercheAvancee::CompteCriteresSimples() const
{
    unsigned int n = 0;
    // Inactive criteria count, because numbering covers them too. A criterion that appears twice
    // in the tree counts twice.
    for (auto const &c : enfants)
        if (c)
            n += c->CompteCriteresSimples();
    return n;
}

std::shared_ptr<CritereRechercheAvancee> CritereGroupeRechercheAvancee::MinimaleSansControle() const
{
    // Kept apart from DonneRequeteMinimale so that the size check runs once, on the whole tree,
    // and not again at each nested group.
    auto minimale = std::make_shared<CritereGroupeRechercheAvancee>();
    if (!EstActif())
        return minimale;
    minimale->operateur = operateur;
    for (auto const &c : enfants) {
        if (!c)
            continue;
        // An inactive simple criterion gives null and is dropped. An inactive nested group gives
        // an empty group, which is kept, so the result can still contain groups without children.
        std::shared_ptr<CritereRechercheAvancee> m =
            c->EstUnGroupe() ? static_cast<CritereGroupeRechercheAvancee const &>(*c).MinimaleSansControle()
                             : c->DonneRequeteMinimale();
        if (m)
            minimale->enfants.Ajoute(std::move(m));
    }
    return minimale;
}

std::shared_ptr<CritereRechercheAvancee> CritereGroupeRechercheAvancee::DonneRequeteMinimale() const
{
    // The whole tree is counted before anything is dropped: 256 simple criteria are refused even
    // if only ten are active. Callers must be ready for null, which here means refused, not empty.
    if (unsigned int const n = CompteCriteresSimples(); n > kNbMaxCriteresSimplesRequete) {
        qCWarning(lcArbreRequete) << "query of" << n << "simple criteria refused: at most"
                                  << kNbMaxCriteresSimplesRequete;
        return nullptr;
    }
    return MinimaleSansControle();
}

bool CritereGroupeRechercheAvancee::ComparePourEgalite(CritereGroupeRechercheAvancee const &autre,
                                                       bool similaire) const
{
    if (!(ident == autre.ident) || EstActif() != autre.EstActif() || enfants.Taille() != autre.enfants.Taille())
        return false;
    // With a single child the operator makes no difference to what is searched, so it is compared
    // only for other sizes: "Conjonction" and "Disjonction" around the same one criterion are
    // equal.
    if (enfants.Taille() != 1 && operateur != autre.operateur)
        return false;
    // Children are compared position by position, so the same criteria in another order make a
    // different query.
    for (uint64_t i = 0; i < enfants.Taille(); ++i) {
        CritereRechercheAvancee const *a = enfants[i].get();
        CritereRechercheAvancee const *b = autre.enfants[i].get();
        if (!a || !b) {
            // Two null children match each other; a null one never matches a real one.
            if (a != b)
                return false;
            continue;
        }
        if (a->EstUnGroupe() != b->EstUnGroupe())
            return false;
        bool egaux;
        // As in the base class, the casts choose the subclass comparison, and the test just above
        // guarantees that both sides have that class.
        if (a->EstUnGroupe()) {
            auto const &ga = static_cast<CritereGroupeRechercheAvancee const &>(*a);
            auto const &gb = static_cast<CritereGroupeRechercheAvancee const &>(*b);
            egaux = similaire ? ga.EstSimilaire(gb) : ga == gb;
        } else {
            auto const &sa = static_cast<CritereSimpleRechercheAvancee const &>(*a);
            auto const &sb = static_cast<CritereSimpleRechercheAvancee const &>(*b);
            egaux = similaire ? sa.EstSimilaire(sb) : sa == sb;
        }
        if (!egaux)
            return false;
    }
    return true;
}

bool CritereGroupeRechercheAvancee::operator==(CritereGroupeRechercheAvancee const &autre) const
{
    return ComparePourEgalite(autre, false);
}

bool CritereGroupeRechercheAvancee::EstSimilaire(CritereGroupeRechercheAvancee const &autre) const
{
    return ComparePourEgalite(autre, true);
}

UniChaine CritereGroupeRechercheAvancee::DonneChaineOperateurLogique() const
{
    // The switch works on the plain number, so an operator value outside the enumeration reaches
    // the default and gives an empty string.
    switch (static_cast<int32_t>(operateur)) {
    case 0: return UniChaine(u"Aucun");
    case 1: return UniChaine(u"Conjonction");
    case 2: return UniChaine(u"Disjonction");
    default: return UniChaine();
    }
}
