/*
 * Records what changed in the open personal dictionaries and answers from it whether a sentence
 * needs a new analysis. The stores report to a bridge object, which converts their lists, updates
 * the controller's records and then tells the host's delegate. Changed forms are sorted as they
 * are recorded into single words and the rest, so that the test of a sentence can look up the
 * first kind and search only for the second. Changes also draw a new stamp from a counter shared
 * by the process; forgetting the records leaves the stamp as it is.
 */
#include "libparlance/persodicts/CtrlDicoPerso.h"

#include <algorithm>
#include <vector>

#include "libcorekit/strings/UniCaractere.h"

#include "libcorekit/strings/UniChemin.h"
#include "libparlance/types/InfoMot.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"
#include "libparlance/personal/DelegueDonneesInfosPersonnelles.h"
#include "libparlance/personal/StOperationEnBlocSurMotsAbs.h"
#include "libparlance/prisms/RechercheDicoGlossaire.h"
#include "libparlance/types/IdMot.h"

namespace {

uint64_t NouvelEtatDicos()
{
    // The atomic increment alone makes the stamps distinct, so relaxed order is enough here; the
    // ordering readers depend on comes from the store in SignaleChangementDicos. The first stamp
    // is 1.
    static std::atomic<uint64_t> dernier{0};
    return dernier.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Holds back the saves of one store while it lives.
class StOperationEnBlocSurMots : public StOperationEnBlocSurMotsAbs {
public:
    // A null store is accepted and makes a guard that does nothing, so the caller needs no test
    // for an unknown identifier.
    explicit StOperationEnBlocSurMots(rdico::RechercheDicoPerso *dico) : dico(dico)
    {
        if (dico != nullptr)
            dico->DebuteOperationEnBloc();
    }
    // A copy would end the same bulk operation a second time when destroyed.
    StOperationEnBlocSurMots(StOperationEnBlocSurMots const &) = delete;
    StOperationEnBlocSurMots &operator=(StOperationEnBlocSurMots const &) = delete;
    ~StOperationEnBlocSurMots() override
    {
        if (dico != nullptr)
            dico->TermineOperationEnBloc();
    }

private:
    // Not owned: the store must stay open until the guard is destroyed, because the destructor
    // calls it.
    rdico::RechercheDicoPerso *dico;
};

} // namespace

// The delegate of every store of the open set: it records what changed for the
// corrector and relays the reports to the host's delegate. Stores call it from
// the thread that changed them, under their own lock.
class PontDelegueCtrlDicoPersoRechercheDicoPerso : public rdico::RechercheDicoPersoDelegue {
public:
    explicit PontDelegueCtrlDicoPersoRechercheDicoPerso(CtrlDicoPerso &ctrl) : ctrl(ctrl) {}

    void DicoAEteEnregistray(nbk::ChaineN const &ident) override
    {
        if (ctrl.delegueHote != nullptr)
            ctrl.delegueHote->DicoAEteEnregistray(ident);
    }
    void EtatsMotDicoOntChange(rdico::RechercheDicoPerso &dico, rdico::ListeInfoFormesDicoPerso const &formes) override
    {
        if (ctrl.delegueHote == nullptr)
            return;
        // Only the host is told: a change of word states enters no change record and draws no
        // stamp here.
        nbk::ListeC<uint32_t> mots;
        for (auto const &forme : formes)
            if (forme)
                mots.Ajoute(forme->Identificateur());
        ctrl.delegueHote->EtatsMotDicoOntChange(dico.Ident(), mots);
    }
    void MotsModifiay(rdico::RechercheDicoPerso &dico, nbk::EnsembleTriay<nbk::ChaineN> const &formes,
                      rdico::ListeInfoFormesDicoPerso const &entrees) override
    {
        std::set<nbk::ChaineN> chaines;
        for (nbk::ChaineN const &forme : formes)
            chaines.insert(forme);
        // Keeps the first occurrence of each word, in the order reported: entries 7, 7, 9 give 7,
        // 9. Null entries are skipped.
        std::vector<uint32_t> mots;
        for (auto const &entree : entrees)
            if (entree && std::find(mots.begin(), mots.end(), entree->Identificateur()) == mots.end())
                mots.push_back(entree->Identificateur());
        // Recorded before the host is told, so a host that asks about a sentence from inside its
        // callback already gets an answer that counts this change.
        ctrl._EnregistreMotsModifies(dico.Ident(), chaines, mots);
        if (ctrl.delegueHote != nullptr) {
            nbk::ListeC<uint32_t> liste;
            for (uint32_t mot : mots)
                liste.Ajoute(mot);
            ctrl.delegueHote->MotsModifiay(dico.Ident(), liste);
        }
    }
    void MotsSupprimay(rdico::RechercheDicoPerso &dico, nbk::ListeC<unsigned int> const &idents) override
    {
        // The report holds identifiers and no written forms, so only the stamp is renewed. It
        // comes before the delegate test because results must go stale even without a host.
        ctrl.SignaleChangementDicos();
        if (ctrl.delegueHote == nullptr)
            return;
        nbk::ListeC<uint32_t> liste;
        for (unsigned int ident : idents)
            liste.Ajoute(ident);
        ctrl.delegueHote->MotsSupprimay(dico.Ident(), liste);
    }

private:
    CtrlDicoPerso &ctrl;
};

CtrlDicoPerso::CtrlDicoPerso(ContextePerso &contexte)
    : contexte(contexte), pont(std::make_unique<PontDelegueCtrlDicoPersoRechercheDicoPerso>(*this)),
      etatDicos(NouvelEtatDicos())
{
}

void CtrlDicoPerso::SignaleChangementDicos()
{
    // The release pairs with the acquire in DonneEtatDicos: a thread that reads the new stamp also
    // sees what this thread wrote before it.
    etatDicos.store(NouvelEtatDicos(), std::memory_order_release);
}

// The stores leave the search manager before they are deleted: the manager
// would otherwise keep searching freed dictionaries.
CtrlDicoPerso::~CtrlDicoPerso()
{
    // Must happen in the body. Members are destroyed in reverse order of declaration, so pont
    // would go before dicosOuverts, and stores left open until then would outlive the delegate
    // they report to.
    FermeTousLesDicos();
}

void CtrlDicoPerso::MetsInterfaceRovavo(std::unique_ptr<InterfaceRovavo> nouvelle)
{
    // Pointers lent earlier by PreteInterfaceRovavo are dangling after this.
    interfaceRovavo = std::move(nouvelle);
}

// ---- Change records ----

void CtrlDicoPerso::MetsEtatDico(nbk::ChaineN const &identifiant, eTypeChangementEtatDicoPerso etat)
{
    // Three outcomes: no record yet adds one, the opposite state erases it, the same state again
    // leaves it alone.
    auto const it = etatsDicosModifies.find(identifiant);
    if (it == etatsDicosModifies.end())
        etatsDicosModifies.emplace(identifiant, etat);
    else if (it->second != etat)
        // Joined then left (or the reverse): nothing to analyse again for it.
        etatsDicosModifies.erase(it);
    // Done even when the record was just erased: results computed between the two changes were
    // made under another set of dictionaries.
    SignaleChangementDicos();
}

void CtrlDicoPerso::_EnregistreMotsModifies(nbk::ChaineN const &identDico, std::set<nbk::ChaineN> const &formes,
                                            std::vector<uint32_t> const &mots)
{
    for (nbk::ChaineN const &forme : formes) {
        // A form already known was sorted the first time. Skipping it also keeps
        // chainesComposeesModifiees, a plain vector, free of duplicates.
        if (!chainesModifiees.insert(forme).second)
            continue;
        std::u16string_view const texte = forme.Prete();
        // The empty form is not simple; it goes with the composed ones, where the sentence test
        // treats it apart.
        bool const simple = !texte.empty() && std::none_of(texte.begin(), texte.end(), [](char16_t c) {
            return UniCaractere::EstSeparateurDeMots(c);
        });
        if (simple) {
            // Lowered one character at a time with the same function the sentence test uses, so
            // both sides compare equal: "Chat" and "chat" are two changed strings but one simple
            // word.
            std::u16string minuscules(texte);
            for (char16_t &c : minuscules)
                c = UniCaractere::Minuscule(c);
            motsSimplesModifies.insert(std::move(minuscules));
        } else {
            chainesComposeesModifiees.push_back(forme);
        }
    }
    for (uint32_t mot : mots)
        motsModifies.emplace(identDico, mot);
    SignaleChangementDicos();
}

bool CtrlDicoPerso::PhraseDoitEtreReanalysee(std::set<InfoMot const *> const &mots, UniChaine const &texte) const
{
    // The tests run from cheapest to dearest and stop at the first that holds: dictionary states,
    // then the sentence's words, then its text.
    for (auto const &[ident, etat] : etatsDicosModifies)
        if (etat == kReanalyseTout)
            return true;
    if (!motsModifies.empty() || !etatsDicosModifies.empty())
        for (InfoMot const *mot : mots) {
            if (mot == nullptr)
                continue;
            IdMot id;
            mot->DonneIdentDicoEtNoMot(id, true);
            // Personal words are numbered on 32 unsigned bits, held signed here.
            if (id.no != 0 && motsModifies.count({id.mot, static_cast<uint32_t>(id.no)}) != 0)
                return true;
            // Also reached by a word whose number is 0, which can match through its dictionary
            // though not as a modified entry.
            auto const etat = etatsDicosModifies.find(id.mot);
            if (etat != etatsDicosModifies.end() && etat->second == kExamineEntrees)
                return true;
        }
    if (!motsSimplesModifies.empty()) {
        // A form without a separator stands as a whole word exactly when it is
        // one of the sentence's words, letter case aside.
        std::u16string mot;
        std::u16string const &phrase = texte.Texte();
        // Goes one step past the last character so that the end of the text closes the last word:
        // in "le chat" the words are tested at i = 2 and i = 7. Separators in a row leave mot
        // empty, and nothing is looked up.
        for (std::size_t i = 0; i <= phrase.size(); ++i) {
            if (i == phrase.size() || UniCaractere::EstSeparateurDeMots(phrase[i])) {
                if (!mot.empty() && motsSimplesModifies.count(mot) != 0)
                    return true;
                mot.clear();
            } else {
                mot.push_back(UniCaractere::Minuscule(phrase[i]));
            }
        }
    }
    // Leaves before the sentence is converted when there is nothing to search for.
    if (chainesComposeesModifiees.empty())
        return false;
    nbk::ChaineN const phrase(std::u16string_view(texte.Texte()));
    for (nbk::ChaineN const &chaine : chainesComposeesModifiees) {
        // An empty form stands nowhere and everywhere: analyse again.
        if (chaine.EstVide())
            return true;
        if (phrase.ContientMotEntier(chaine, nullptr, 0, nbk::ChaineN::kMalgrayCasse))
            return true;
    }
    return false;
}

// ---- Host's delegate and bulk operations ----

DelegueDonneesInfosPersonnelles *CtrlDicoPerso::Delegue() const
{
    return delegueHote;
}

void CtrlDicoPerso::MetsDelegue(DelegueDonneesInfosPersonnelles *delegue)
{
    // Not owned: the host has to set null, or another delegate, before destroying this one, since
    // every report goes through the pointer.
    delegueHote = delegue;
}

std::unique_ptr<StOperationEnBlocSurMotsAbs> CtrlDicoPerso::DonneStOperationEnBlocSurMots(
    nbk::ChaineN const &identifiant)
{
    return std::make_unique<StOperationEnBlocSurMots>(RechercheDicoPersoPourNo(identifiant));
}

UniChaine CtrlDicoPerso::DonneAttributNom(ContextePerso const &contexte, UniChemin const &chemin)
{
    return rdico::RechercheDicoPerso::DonneAttributNom(contexte, chemin);
}
