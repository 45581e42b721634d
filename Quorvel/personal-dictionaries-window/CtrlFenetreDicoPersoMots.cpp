// The controller's commands on several words at once (delete, copy, move by
// drag and drop) and the alert rules that depend on dictionary words: which
// are reset when the engine reports changed words, which a deletion of
// dictionaries would orphan, and how they follow words that move.

#include <algorithm>
#include <set>
#include <string>

#include <QApplication>
#include <QThread>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/personal-dictionaries-window/CtrlFenetreDicoPerso.h"
#include "Quorvel/personal-dictionaries-window/FenDicoPersoAbs.h"
#include "Quorvel/personal-dictionaries-window/TextesFenetreDicoPerso.h"
#include "Quorvel/personal-dictionaries-window/VuesDicoPersoAbs.h"
#include "Quorvel/personal-documents/DocumentDicoAlerte.h"
#include "Quorvel/personal-documents/EntreesModifieesParPublication.h"
#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"
#include "Quorvel/personal-documents/MotModifiable.h"
#include "Quorvel/personal-documents/MotModifiableDicoAlerte.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libguikit/composites/DAlerte.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/personal/AlertePerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/personal/StOperationEnBlocSurMotsAbs.h"
#include "libparlance/types/InterfaceRovavo.h"

namespace Tx = textes_fen_dico_perso;
using namespace CstFenetreDicoPerso;

namespace {

UniChaine Tr(char const *identifiant)
{
    return UniChaine(TraduisPourApplication(identifiant));
}

UniChaine TrPluriel(char const *un, char const *plusieurs, uint64_t n)
{
    return UniChaine(LocaliserPourApplicationPluriel(ChaineLocalisablePluriel(un, plusieurs, "", "Quorvel"), n));
}

// The forms of the items, joined for a message.
UniChaine Formes(CtrlFenetreDicoPerso::ItemsMots const &items)
{
    UniChaine texte;
    for (auto const &i : items) {
        if (!i)
            continue;
        if (!texte.EstVide())
            texte += UniChaine(u", ");
        texte += UniChaine(i->DonneForme());
    }
    return texte;
}

std::vector<std::shared_ptr<DocumentDicoAlerte>> ListesRegles()
{
    std::vector<std::shared_ptr<DocumentDicoAlerte>> listes;
    if (GestionnaireDocumentsPersonnels *g = DonneGestionnaireDocuments(2))
        for (auto const &d : g->DonneDocuments())
            if (auto liste = std::dynamic_pointer_cast<DocumentDicoAlerte>(d))
                listes.push_back(liste);
    return listes;
}

bool EstMotPerso(InterfaceRovavo_MotResultat const *mot)
{
    return mot != nullptr && mot->VientDeDicoPerso();
}

} // namespace

// ---- Deleting ----

void CtrlFenetreDicoPerso::DemandeSuppressionMots()
{
    if (motsSelectionnes.empty() || fenetre == nullptr)
        return;
    uint64_t const n = motsSelectionnes.size();
    UniChaine const message = DonneTypeDocumentSelectionne() == 2
                                  ? TrPluriel(Tx::kSupprimerRegleUne, Tx::kSupprimerReglesPlusieurs, n)
                                  : TrPluriel(Tx::kSupprimerMotUn, Tx::kSupprimerMotsPlusieurs, n);
    if (!receveurSupprime)
        receveurSupprime = std::make_unique<ReceveurSupprimeMotsSelectionnay>(this);
    DAlerte(fenetre, receveurSupprime.get(), DAlerteInfo(DAlerteInfo::kQuestion, message, UniChaine(), UniChaine()),
            DDialogue::kBoutonOui | DDialogue::kBoutonNon, DDialogue::kBoutonOui, DDialogue::kBoutonNon);
}

void CtrlFenetreDicoPerso::ReceveurSupprimeMotsSelectionnay::TraiteReponseDAlerte(int const &, DDialogue::eBoutons reponse)
{
    if (reponse == DDialogue::kBoutonOui)
        ctrl->SupprimeMotsSelectionnes();
}

void CtrlFenetreDicoPerso::SupprimeMotsSelectionnes()
{
    ItemsMots const choisis = motsSelectionnes;
    if (choisis.empty())
        return;
    // The shared documents' record of unpublished changes forgets the words.
    for (auto const &i : choisis)
        if (i)
            if (DocumentMots const d = DonneDocumentMots(i->DonneIdentDico()); d && d->EstPartageay()) {
                std::vector<std::shared_ptr<MotModifiable>> mots;
                for (auto const &j : choisis)
                    if (j && j->DonneIdentDico() == i->DonneIdentDico())
                        if (std::unique_ptr<MotModifiable> m = d->DonneMotModifiable(j->DonneNoMot()))
                            mots.push_back(std::move(m));
                DonneEntreesModifieesParPublication().OublieEntrees(mots);
                break;
            }
    for (auto const &i : choisis)
        if (i && motCourant && motCourant->DonneIdentDico() == i->DonneIdentDico() &&
            motCourant->DonneIdEntier() == i->DonneNoMot())
            motCourant.reset();
    motsSelectionnes.clear();
    if (vueMots != nullptr)
        vueMots->RetireItems(choisis);

    // Each word from its own document, one batch per document.
    std::vector<nbk::ChaineN> documents;
    for (auto const &i : choisis)
        if (i && std::find(documents.begin(), documents.end(), i->DonneIdentDico()) == documents.end())
            documents.push_back(i->DonneIdentDico());
    ItemsMots echecs;
    for (nbk::ChaineN const &id : documents) {
        DocumentMots const document = DonneDocumentMots(id);
        bool supprime = false;
        {
            std::unique_ptr<StOperationEnBlocSurMotsAbs> bloc = document ? document->DonneStOperationEnBlocSurMots() : nullptr;
            for (auto const &i : choisis) {
                if (!i || i->DonneIdentDico() != id)
                    continue;
                UniChaine erreur;
                if (document && document->SupprimeMot(i->DonneNoMot(), &erreur))
                    supprime = true;
                else
                    echecs.push_back(i);
            }
        }
        if (supprime)
            document->MarqueModifiay();
        ActualiseItemDocument(id);
    }
    if (!echecs.empty()) {
        if (vueMots != nullptr)
            vueMots->AjouteItems(echecs, false);
        AfficheAlerte(DAlerteInfo(DAlerteInfo::kAvertissement, Tr(Tx::kMotsNonSupprimes).Remplace(UniChaine(u"{1}"), Formes(echecs)),
                                  UniChaine(), UniChaine()));
    }
    bool const avant = miseAJour;
    miseAJour = true;
    motCourant.reset();
    if (vueMots != nullptr)
        vueMots->ReinitialiseSelection();
    miseAJour = avant;
    MetsAJourActions();
    if (fenetre != nullptr) {
        fenetre->MetsTexteComptes(DonneTexteComptes());
        fenetre->MetsAJourPanneauEdition();
    }
}

// ---- Duplicating and moving ----

void CtrlFenetreDicoPerso::DupliqueMotsSelectionnes(bool deplace, nbk::ChaineN const &cible)
{
    if (motsSelectionnes.empty())
        return;
    if (!receveurDuplique)
        receveurDuplique = std::make_unique<ReceveurDupliqueMotsSelectionnay>(this);
    receveurDuplique->cible = cible;
    receveurDuplique->deplace = deplace;
    nbk::ChaineN const idCible = cible.EstVide() && motsSelectionnes.front() ? motsSelectionnes.front()->DonneIdentDico() : cible;
    int const type = DonneTypeDocument(idCible);
    if (deplace || type == 2) {
        receveurDuplique->TraiteReponseDAlerte(0, DDialogue::kBoutonOk);
        return;
    }
    // Only the words the target already holds, by form and category, call
    // for the warning; a copy of new words goes through at once.
    ItemsMots const dansCible = DonneItemsMots(idCible);
    ItemsMots doubles;
    for (auto const &i : motsSelectionnes) {
        if (!i)
            continue;
        for (auto const &c : dansCible)
            if (c && c->DonneForme() == i->DonneForme() && c->DonneCategAbregee() == i->DonneCategAbregee()) {
                doubles.push_back(i);
                break;
            }
    }
    if (doubles.empty()) {
        receveurDuplique->TraiteReponseDAlerte(0, DDialogue::kBoutonOk);
        return;
    }
    DAlerte(fenetre, receveurDuplique.get(),
            DAlerteInfo(DAlerteInfo::kAvertissement, Tr(Tx::kMotDejaPresent),
                        Tr(Tx::kEviterDoublons) + UniChaine(u"\n\n") +
                            Tr(Tx::kDejaPresents).Remplace(UniChaine(u"{1}"), Formes(doubles)),
                        UniChaine()),
            DDialogue::kBoutonOk | DDialogue::kBoutonAnnuler, DDialogue::kBoutonOk, DDialogue::kBoutonAnnuler);
}

void CtrlFenetreDicoPerso::ReceveurDupliqueMotsSelectionnay::TraiteReponseDAlerte(int const &, DDialogue::eBoutons reponse)
{
    if (reponse == DDialogue::kBoutonOk)
        ctrl->DupliqueMotsVers(cible);
}

void CtrlFenetreDicoPerso::DupliqueMotsVers(nbk::ChaineN const &cibleDemandee)
{
    motsDupliques.clear();
    ItemsMots const choisis = motsSelectionnes;
    if (choisis.empty() || !choisis.front())
        return;
    bool const enPlace = cibleDemandee.EstVide();
    nbk::ChaineN const cible = enPlace ? choisis.front()->DonneIdentDico() : cibleDemandee;
    DocumentMots const document = DonneDocumentMots(cible);
    if (!document)
        return;
    ItemsMots nouveaux;
    {
        std::unique_ptr<StOperationEnBlocSurMotsAbs> bloc = document->DonneStOperationEnBlocSurMots();
        for (auto const &i : choisis) {
            if (!i || !EnregistreMotCourant(true, false))
                continue;
            DocumentMots const source = DonneDocumentMots(i->DonneIdentDico());
            if (!source)
                continue;
            UniChaine message;
            std::unique_ptr<MotModifiable> nouveau = source->DupliqueMot(i->DonneNoMot(), cible, &message);
            if (!nouveau)
                continue;
            if (document->EstPartageay())
                DonneEntreesModifieesParPublication().NoteEntreeModifiee(source->DonneType(), cible,
                                                                       static_cast<int32_t>(nouveau->DonneIdEntier()));
            if (enPlace)
                if (ItemMotPtr item = CreeItemMot(*nouveau, source->DonneType()))
                    nouveaux.push_back(item);
            motsDupliques.emplace(i->DonneNoMot(), std::move(nouveau));
        }
    }
    if (!motsDupliques.empty())
        document->MarqueModifiay();
    if (receveurDuplique)
        receveurDuplique->deplace = false;
    if (enPlace && vueMots != nullptr && !nouveaux.empty())
        vueMots->AjouteItems(nouveaux, true);
    ActualiseItemDocument(cible);
    if (fenetre != nullptr)
        fenetre->MetsTexteComptes(DonneTexteComptes());
}

void CtrlFenetreDicoPerso::DeposeMotsSurDico(bool copie, UniChaine const &texteCible)
{
    nbk::ChaineN const cible(texteCible);
    if (cible.EstVide() || motsSelectionnes.empty() || !motsSelectionnes.front())
        return;
    // The identifier came through a drag: only a document of the list counts.
    PriveItemDocPersonnel *item = DonneItemDocument(cible, false);
    if (item == nullptr || item->lectureSeule || item->identifiant.EstVide() || item->EstGlossaire())
        return;
    nbk::ChaineN const source = motsSelectionnes.front()->DonneIdentDico();
    if (source == cible || DonneTypeDocument(source) != DonneTypeDocument(cible))
        return;
    if (!copie && SelectionEstProtegee())
        return;
    ItemsMots const deplaces = motsSelectionnes;
    DupliqueMotsSelectionnes(!copie, item->identifiant);
    if (copie)
        return;
    RedirigeReglesMotsDeplaces();
    SupprimeMotsDeplaces(deplaces, source);
}

void CtrlFenetreDicoPerso::SupprimeMotsDeplaces(ItemsMots const &deplaces, nbk::ChaineN const &source)
{
    // Only the words whose copy exists leave their document; the others stay
    // where they are, and the user is told which.
    ItemsMots copies, restes;
    for (auto const &i : deplaces)
        if (i)
            (i->DonneIdentDico() == source && motsDupliques.count(i->DonneNoMot()) != 0 ? copies : restes).push_back(i);
    if (!copies.empty()) {
        motsSelectionnes = copies;
        SupprimeMotsSelectionnes();
    }
    if (!restes.empty())
        AfficheAlerte(DAlerteInfo(DAlerteInfo::kAvertissement,
                                  Tr(Tx::kMotsNonDeplaces).Remplace(UniChaine(u"{1}"), Formes(restes)), UniChaine(),
                                  UniChaine()));
}

void CtrlFenetreDicoPerso::RedirigeReglesMotsDeplaces()
{
    ContextePerso *contexte = DonneContextePerso();
    if (contexte == nullptr || motsSelectionnes.empty() || !motsSelectionnes.front())
        return;
    nbk::ChaineN const source = motsSelectionnes.front()->DonneIdentDico();
    auto dependantes = DonneReglesDependantDuDico(source);
    // One copy per rule, all its words re-pointed, stored once per list.
    std::map<nbk::ChaineN, std::map<unsigned int, std::unique_ptr<MotModifiableDicoAlerte>>> changees;
    for (auto &[numero, regles] : dependantes) {
        auto it = motsDupliques.find(numero);
        if (it == motsDupliques.end() || !it->second)
            continue;
        std::unique_ptr<InterfaceRovavo_MotResultat> const nouveau =
            contexte->DonneCtrlDicoPerso().DonneMotResultatPourMot(it->second->DonneIdEntier(), it->second->DonneIdentDico());
        if (!nouveau)
            continue;
        for (std::unique_ptr<MotModifiableDicoAlerte> &regle : regles) {
            auto &parListe = changees[regle->DonneIdentDico()];
            auto &copie = parListe[regle->DonneIdEntier()];
            if (!copie)
                copie = std::move(regle);
            bool change = false;
            InterfaceRovavo_MotResultat const *declencheur = copie->DonneMotDeclencheur();
            if (EstMotPerso(declencheur) && declencheur->IdentDico() == source &&
                static_cast<uint32_t>(declencheur->NoMot()) == numero) {
                copie->MetsMotDeclencheur(nouveau->Clone_unique_ptr());
                change = true;
            }
            InterfaceRovavo_MotResultat const *correction = copie->DonneMotCorrection();
            if (EstMotPerso(correction) && correction->IdentDico() == source &&
                static_cast<uint32_t>(correction->NoMot()) == numero) {
                copie->MetsMotCorrection(nouveau->Clone_unique_ptr());
                change = true;
            }
            (void)change;
        }
    }
    for (auto &[liste, regles] : changees) {
        DocumentMots const document = DonneDocumentMots(liste);
        if (!document)
            continue;
        std::vector<MotModifiable *> mots;
        for (auto &[no, r] : regles)
            if (r)
                mots.push_back(r.get());
        if (!mots.empty() && document->EnregistreMots(mots))
            document->MarqueModifiay();
    }
}

std::map<uint32_t, std::vector<std::unique_ptr<MotModifiableDicoAlerte>>>
CtrlFenetreDicoPerso::DonneReglesDependantDuDico(nbk::ChaineN const &dico) const
{
    std::map<uint32_t, std::vector<std::unique_ptr<MotModifiableDicoAlerte>>> resultat;
    for (auto const &liste : ListesRegles())
        for (std::unique_ptr<MotModifiable> &entree : liste->DonneMotsModifiables()) {
            auto const *regle = dynamic_cast<MotModifiableDicoAlerte const *>(entree.get());
            if (regle == nullptr || regle->DonneMotDeclencheur() == nullptr)
                continue;
            std::vector<uint32_t> numeros;
            for (InterfaceRovavo_MotResultat const *mot : {regle->DonneMotDeclencheur(), regle->DonneMotCorrection()})
                // Word numbers are unsigned; the results carry them as signed.
                if (EstMotPerso(mot) && mot->IdentDico() == dico && mot->NoMot() != 0 &&
                    std::find(numeros.begin(), numeros.end(), static_cast<uint32_t>(mot->NoMot())) == numeros.end())
                    numeros.push_back(static_cast<uint32_t>(mot->NoMot()));
            for (uint32_t n : numeros)
                resultat[n].push_back(std::make_unique<MotModifiableDicoAlerte>(*regle));
        }
    return resultat;
}

// ---- Rules that depend on dictionary words ----

CtrlFenetreDicoPerso::ReglesMotsDico CtrlFenetreDicoPerso::DonneReglesMotsDico() const
{
    ReglesMotsDico regles;
    for (auto const &liste : ListesRegles()) {
        DicoAlertesPerso::ListeAlertes const *alertes = liste->DonneRegles();
        if (alertes == nullptr)
            continue;
        for (auto const &a : *alertes) {
            if (!a)
                continue;
            bool const sansMot = a->DonneIdMot().EstVide() || (a->EstCorrectionMot() && a->DonneIdMotCorrection().EstVide());
            (sansMot ? regles.sansMot : regles.avecMot).push_back(a);
        }
    }
    return regles;
}

void CtrlFenetreDicoPerso::MotsModifiay(nbk::ChaineN const &idDico, nbk::ListeC<uint32_t> const &mots)
{
    if (mots.EstVide())
        return;
    if (QThread::currentThread() != qApp->thread()) {
        nbk::ChaineN const id = idDico;
        nbk::ListeC<uint32_t> const copie = mots;
        nbk::FileOperations::Principale()->LanceBlocOperation([this, id, copie] { MotsModifiay(id, copie); });
        return;
    }
    ReglesMotsDico const regles = DonneReglesMotsDico();
    // Every rule whose trigger or correction word is one of the words, not
    // only the first per word: each would otherwise keep a stale word.
    std::set<IdMot> changes;
    for (uint32_t n : mots)
        if (IdMot const id(idDico, static_cast<int32_t>(n)); !id.EstVide())
            changes.insert(id);
    std::vector<std::shared_ptr<AlertePerso>> aReinitialiser;
    for (auto const &a : regles.avecMot)
        if (changes.count(a->DonneIdMot()) != 0 || changes.count(a->DonneIdMotCorrection()) != 0)
            aReinitialiser.push_back(a);
    aReinitialiser.insert(aReinitialiser.end(), regles.sansMot.begin(), regles.sansMot.end());
    if (aReinitialiser.empty())
        return;
    for (auto const &a : aReinitialiser)
        a->Reinitialise();
    if (GestionnaireDocumentsPersonnels *g = DonneGestionnaireDocuments(2))
        g->TermineModifications();
}

bool CtrlFenetreDicoPerso::ReglesDependentDesDicosSelectionnes()
{
    std::vector<nbk::ChaineN> dicos;
    for (nbk::ChaineN const &id : selection)
        if (PriveItemDocPersonnel *item = DonneItemDocument(id, false); item != nullptr && item->type == 1)
            dicos.push_back(id);
    if (dicos.empty())
        return false;
    for (auto const &liste : ListesRegles()) {
        if (std::find(selection.begin(), selection.end(), liste->DonneIdentifiant()) != selection.end())
            continue;
        for (std::unique_ptr<MotModifiable> const &entree : liste->DonneMotsModifiables()) {
            auto const *regle = dynamic_cast<MotModifiableDicoAlerte const *>(entree.get());
            if (regle == nullptr)
                continue;
            for (InterfaceRovavo_MotResultat const *mot : {regle->DonneMotDeclencheur(), regle->DonneMotCorrection()})
                if (EstMotPerso(mot) && std::find(dicos.begin(), dicos.end(), mot->IdentDico()) != dicos.end())
                    return true;
        }
    }
    return false;
}

// ---- What the two lists ask ----

bool CtrlFenetreDicoPerso::SelectionEstProtegee()
{
    return selection.size() != 1 || EstDocumentProtege(selection.front());
}

std::vector<UniChaine> CtrlFenetreDicoPerso::DonneExtensionsDepot() const
{
    std::vector<UniChaine> extensions;
    for (int type : {2, 1})
        if (GestionnaireDocumentsPersonnels *g = DonneGestionnaireDocuments(type))
            for (UniChemin const &e : g->DonneExtensionsAcceptees()) {
                UniChaine texte = UniChaine(e).Minusculise();
                if (texte.Longueur() > 0 && texte.Texte().front() == u'.')
                    texte = UniChaine(std::u16string(texte.Texte().substr(1)));
                extensions.push_back(texte);
            }
    return extensions;
}

bool CtrlFenetreDicoPerso::PermetAjoutDocuments() const
{
    ContextePerso const *contexte = DonneContextePerso();
    return contexte != nullptr && contexte->DonnePrefs().OnPermetCreationEtAjoutDeDicoPerso();
}

uint64_t CtrlFenetreDicoPerso::DonneNombreMotsAPublier(nbk::ChaineN const &identifiant)
{
    PriveItemDocPersonnel *item = DonneItemDocument(identifiant, false);
    if (item == nullptr || !item->EstPartagay() || !item->EstProprietaire())
        return 0;
    auto const &table = DonneEntreesModifieesParPublication().DonneEntreesModifiees();
    auto const it = table.find(identifiant);
    return it == table.end() ? 0 : it->second.size();
}
