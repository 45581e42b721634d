#include "Quorvel/personal-documents/DocumentDicoPerso.h"

#include <algorithm>
#include <thread>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/personal-documents/DocumentsSynchronisays.h"
#include "Quorvel/personal-documents/MotModifiable.h"
#include "Quorvel/personal-documents/TextesDocuments.h"
#include "Quorvel/personal-documents/UsineMotsModifiables.h"
#include "libcorekit/lexicon/GroupeTachesAidees.h"
#include "libcorekit/platform/RoutinesFichiers.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/persodicts/CtrlDicoPersoMots.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/personal/ResultatImportationDicoPerso.h"
#include "libparlance/personal/StOperationEnBlocSurMotsAbs.h"

namespace {

UniChemin const kExtensionCompagnon(std::u16string_view(u"xml"));

bool Existe(UniChemin const &chemin)
{
    return !chemin.EstVide() && RoutinesFichier::FichierExiste(chemin);
}

} // namespace

UniChemin DocumentDicoPerso::DonneCompagnon(UniChemin const &fichier)
{
    return fichier.DonneChaineEnEnlevantExtension().DonneChaineEnAjoutantExtension(kExtensionCompagnon);
}

DocumentDicoPerso::DocumentDicoPerso(ContextePerso *contexte, nbk::ChaineN const &ident)
    : DocumentPersonnelMots(contexte), identifiant(ident)
{
    if (contexte == nullptr)
        return;
    Ctrl().MetsInfoAttributDicoPerso(identifiant, CtrlDicoPerso::AttributLectureSeule, false);
    MetsChemin(Ctrl().CheminPourIdentDico(identifiant).NormaliseSeparateurs());
    if (Existe(chemin) && CtrlDicoPerso::EstFichierGlossaire(chemin)) {
        MetsOrigine(kOrigineGlossaire);
    } else if (identifiant == CtrlDicoPerso::DonneIdentDicoInvalide()) {
        MetsOrigine(kOrigineInvalide);
        Ctrl().MetsInfoAttributDicoPerso(identifiant, CtrlDicoPerso::AttributLectureSeule, false);
    } else if (!PeutEcrire(chemin)) {
        MetsLectureSeule(true);
    }
}

DocumentDicoPerso::~DocumentDicoPerso() = default;

CtrlDicoPerso &DocumentDicoPerso::Ctrl() const
{
    return contexte->DonneCtrlDicoPerso();
}

bool DocumentDicoPerso::DeplaceVers(UniChemin const &cible, UniChaine *erreur)
{
    UniChemin const ancien = Ctrl().CheminPourIdentDico(identifiant);
    if (ancien.Egal(cible))
        return false;
    UniChemin const compagnonAncien = DonneCompagnon(ancien);
    UniChemin const compagnonCible = DonneCompagnon(cible);
    bool const ancienExiste = Existe(ancien);
    bool const compagnonExiste = Existe(compagnonAncien);
    bool const cibleExistait = Existe(cible);
    bool const actif = Ctrl().AInfoAttributDicoPerso(identifiant, CtrlDicoPerso::AttributActif);

    UniChemin const dossierCible = cible.DonneChaineEnEnlevantDernierComposantChemin();
    bool const nomVide = cible.DonneDernierComposantCheminSaufExtension().EstVide() ||
                         cible.DonneChaineEnEnlevantExtension().Egal(
                             dossierCible + UniChemin::DonneUniChaineSeparationChemin());
    bool const peutDeplacer = PeutEcrire(cible) && !nomVide && !cibleExistait;
    bool const fichierDeplace = peutDeplacer && ancienExiste && RoutinesFichier::RenommeFichier(ancien, cible);
    // Moves back what this call moved, so that the user's files are where they were.
    auto const remetEnPlace = [&](bool compagnonDeplace) {
        if (fichierDeplace)
            RoutinesFichier::RenommeFichier(cible, ancien);
        if (compagnonDeplace)
            RoutinesFichier::RenommeFichier(compagnonCible, compagnonAncien);
    };
    if (!peutDeplacer || (ancienExiste && !fichierDeplace)) {
        remetEnPlace(false);
        return false;
    }
    bool const compagnonDeplace =
        compagnonExiste && !Existe(compagnonCible) && RoutinesFichier::RenommeFichier(compagnonAncien, compagnonCible);
    if (compagnonExiste && !compagnonDeplace) {
        remetEnPlace(false);
        return false;
    }

    Ctrl().SupprimeDico(identifiant, false);
    nbk::ChaineN nouvel = identifiant;
    if (Ctrl().AjouteDicoPersoExistant(cible, &nouvel, erreur)) {
        identifiant = nouvel;
        Ctrl().MetsInfoAttributDicoPerso(identifiant, CtrlDicoPerso::AttributActif, actif);
        return true;
    }
    // The engine refused the dictionary at its new place: its files go back
    // and it is opened again where it was, so that the path the caller keeps
    // names a dictionary the engine holds.
    remetEnPlace(compagnonDeplace);
    nbk::ChaineN retour = identifiant;
    if (Ctrl().AjouteDicoPersoExistant(ancien, &retour, nullptr)) {
        identifiant = retour;
        Ctrl().MetsInfoAttributDicoPerso(identifiant, CtrlDicoPerso::AttributActif, actif);
    }
    return false;
}

void DocumentDicoPerso::InitialiseSynchronisation(std::shared_ptr<DocumentPersonnel> const &soi)
{
    // The previous wrapper goes in both cases: a document moved out of the
    // cloud folder keeps none, one moved in gets a new one for its new file.
    documentNuvaris.reset();
    if (soi.get() == this && EstDansDossierNuvaris())
        documentNuvaris = std::make_shared<DicoPersoSynchronisay>(soi);
}

UniChaine DocumentDicoPerso::DonneNom() const
{
    if (origine == kOrigineGlossaire)
        return Ctrl().DonneNomAffichableGlossaire(identifiant);
    return Ctrl().AttributChainePourDicoPerso(identifiant, CtrlDicoPerso::AttributNom);
}

DicoPrefUtilisateur DocumentDicoPerso::DonnePreferences() const
{
    return Ctrl().DonneObjPref(identifiant, origine == kOrigineReseau);
}

bool DocumentDicoPerso::EstEnLectureSeule() const
{
    return Ctrl().AInfoAttributDicoPerso(identifiant, CtrlDicoPerso::AttributLectureSeule);
}

bool DocumentDicoPerso::Exporte(UniChemin const &cible, UniChaine &message, UniChaine *detail)
{
    message = UniChaine(TraduisPourApplication(textes_documents::kErreurExportDico));
    return Ctrl().FaisExportationDicoPerso(cible, identifiant, detail);
}

void DocumentDicoPerso::MetsLectureSeule(bool lectureSeule)
{
    if (contexte != nullptr)
        Ctrl().MetsInfoAttributDicoPerso(identifiant, CtrlDicoPerso::AttributLectureSeule, lectureSeule);
}

bool DocumentDicoPerso::Renomme(UniChaine const &nom, UniChaine *erreur)
{
    if (nom.EstVide())
        return false;
    if (nom != DonneNom())
        Ctrl().MetsAttributChainePourDicoPerso(identifiant, CtrlDicoPerso::AttributNom, nom, false);
    bool reussi = true;
    if (estPersonnel && EstDansDossierNuvaris())
        MarqueModifiay();
    else
        reussi = RenommeFichier(nom, erreur);
    SauvegardeListeGestionnaire();
    return reussi;
}

void DocumentDicoPerso::Recharge()
{
    UniChemin const fichier = Ctrl().CheminPourIdentDico(identifiant);
    if (!Existe(fichier))
        return;
    Ctrl().SupprimeDico(identifiant, false);
    nbk::ChaineN relu = identifiant;
    if (Ctrl().AjouteDicoPersoExistant(fichier, &relu, nullptr))
        identifiant = relu;
}

DocumentPersonnel &DocumentDicoPerso::Copie(DocumentPersonnel const &autre)
{
    DocumentPersonnel::Copie(autre);
    if (auto const *dico = dynamic_cast<DocumentDicoPerso const *>(&autre))
        identifiant = dico->DonneIdentifiant();
    return *this;
}

std::vector<InfoDicoReseau> DocumentDicoPerso::DonneDocumentsReseau() const
{
    return contexte ? contexte->DonnePrefsPrivees().DonneDicosPersoReseau() : std::vector<InfoDicoReseau>();
}

std::vector<DAlerteInfo> DocumentDicoPerso::DonneMessagesBlocage() const
{
    return MessagesBlocage(textes_documents::kMotNonModifiable, textes_documents::kDicoLectureSeule,
                           textes_documents::kDicoDesactive, textes_documents::kMotIgnore);
}

UniChaine DocumentDicoPerso::DonneCompagnie() const
{
    return Ctrl().AttributChainePourDicoPerso(identifiant, CtrlDicoPerso::AttributCompagnie);
}

std::unique_ptr<MotModifiable> DocumentDicoPerso::DonneMotModifiable(unsigned int numero) const
{
    if (!Ctrl().DonneMotSiExiste(identifiant, numero))
        return nullptr;
    return CreeMotModifiablePourMot(contexte, nullptr, kTypeDicoPerso, identifiant, numero, static_cast<eLangue>(0));
}

std::unique_ptr<MotModifiable> DocumentDicoPerso::CreeMotModifiable(unsigned int numero, unsigned int langue) const
{
    return CreeMotModifiablePourMot(contexte, nullptr, kTypeDicoPerso, identifiant, numero,
                                    static_cast<eLangue>(langue));
}

DocumentPersonnelMots::MotsModifiables DocumentDicoPerso::DonneMotsModifiables(nbk::FileOperations *file) const
{
    // The word numbers alone: the entries read their words themselves.
    nbk::ListeC<unsigned int> liste;
    Ctrl().DonneListeMotsDicoPerso(liste, identifiant);
    std::vector<unsigned int> const numeros(liste.begin(), liste.end());
    uint64_t const n = numeros.size();
    MotsModifiables resultat(n);
    // A few slices per core, each filling its own places: a task and a lock
    // per entry cost more than building the entry.
    uint64_t const tranches = std::min<uint64_t>(n, 4 * std::max<uint64_t>(1, std::thread::hardware_concurrency()));
    nbk::GroupeTachesAidees::PourChaque(
        tranches,
        [&](uint64_t t) {
            for (uint64_t i = n * t / tranches, fin = n * (t + 1) / tranches; i < fin; ++i)
                resultat[i] = CreeMotModifiablePourMot(contexte, nullptr, kTypeDicoPerso, identifiant, numeros[i],
                                                       static_cast<eLangue>(0));
        },
        file);
    std::erase_if(resultat, [](std::unique_ptr<MotModifiable> const &m) { return !m; });
    return resultat;
}

uint64_t DocumentDicoPerso::DonneGenerationMots() const
{
    return Ctrl().DonneGenerationMotsDicoPerso(identifiant);
}

int64_t DocumentDicoPerso::DonneNombreDeMots() const
{
    return Ctrl().AttributNombrePourDicoPerso(identifiant, CtrlDicoPerso::AttributNombreDeMots);
}

std::unique_ptr<MotModifiable> DocumentDicoPerso::DupliqueMot(unsigned int numero, nbk::ChaineN const &cible,
                                                              UniChaine *erreur)
{
    CtrlDicoPerso::MotModifiableDicoPerso const mot = Ctrl().DonneMotModifiable(identifiant, numero);
    // A copy the target did not store (read-only, a file that cannot be
    // written, a dictionary that is not open) is no copy: a move must not
    // take its source away.
    std::optional<CtrlDicoPerso::MotModifiableDicoPerso> const copie = Ctrl().DupliqueMotModifiable(mot, cible, erreur);
    if (!copie)
        return nullptr;
    return CreeMotModifiablePourMot(contexte, nullptr, kTypeDicoPerso, copie->IdentDicoPerso(), copie->Identificateur(),
                                    static_cast<uint32_t>(copie->Langue()));
}

bool DocumentDicoPerso::EnregistreMot(MotModifiable &mot, UniChaine *erreur)
{
    auto *dico = dynamic_cast<MotModifiableDicoPerso *>(&mot);
    if (dico == nullptr)
        return false;
    bool const reussi = Ctrl().EnregistreMotModifiable(dico->DonneMotMoteur(), erreur);
    dico->MetsEnregistray(true);
    if (reussi)
        dico->DonneMotMoteur().MetsModifiay(false);
    return reussi;
}

bool DocumentDicoPerso::EnregistreMots(std::vector<MotModifiable *> const &mots)
{
    bool reussi = true;
    for (MotModifiable *mot : mots) {
        if (dynamic_cast<MotModifiableDicoPerso *>(mot) == nullptr)
            continue;
        UniChaine erreur;
        reussi = EnregistreMot(*mot, &erreur) && reussi;
    }
    return reussi;
}

bool DocumentDicoPerso::EstActif() const
{
    if (!estDesactivable)
        return true;
    return Ctrl().AInfoAttributDicoPerso(identifiant, CtrlDicoPerso::AttributActif);
}

ResultatImportationDicoPerso DocumentDicoPerso::Importe(UniChemin const &fichier)
{
    return Ctrl().FaisImportationFichier(fichier, identifiant);
}

std::unique_ptr<StOperationEnBlocSurMotsAbs> DocumentDicoPerso::DonneStOperationEnBlocSurMots()
{
    return Ctrl().DonneStOperationEnBlocSurMots(identifiant);
}

void DocumentDicoPerso::MetsActif(bool actif)
{
    Ctrl().MetsInfoAttributDicoPerso(identifiant, CtrlDicoPerso::AttributActif, actif);
    SauvegardeListeGestionnaire();
}

void DocumentDicoPerso::MetsCompagnie(UniChaine const &compagnie)
{
    if (compagnie == DonneCompagnie())
        return;
    Ctrl().MetsAttributChainePourDicoPerso(identifiant, CtrlDicoPerso::AttributCompagnie, compagnie,
                                           !Existe(Ctrl().CheminPourIdentDico(identifiant)));
}

void DocumentDicoPerso::MetsAlerteMotsModifies(bool alerte)
{
    Ctrl().MetsInfoAttributDicoPerso(identifiant, CtrlDicoPerso::AttributAlerteMotsModifies, alerte);
}

std::unique_ptr<MotModifiable> DocumentDicoPerso::NouveauMot(unsigned int masqueLangue, UniChaine const &texte)
{
    return ::CreeMotModifiable(contexte, nullptr, kTypeDicoPerso, identifiant, texte, masqueLangue);
}

DocumentPersonnelMots::MotsModifiables
DocumentDicoPerso::NouveauxMots(nbk::ListeC<rdico::MotPourAjoutDuCorrecteur> &&mots)
{
    MotsModifiables resultat;
    nbk::ListeC<CtrlDicoPerso::MotModifiableDicoPerso> const nouveaux = Ctrl().NouveauxMots(mots, identifiant);
    for (CtrlDicoPerso::MotModifiableDicoPerso const &mot : nouveaux)
        resultat.push_back(std::make_unique<MotModifiableDicoPerso>(contexte, mot));
    mots.Vide();
    return resultat;
}

bool DocumentDicoPerso::AAlerteMotsModifies() const
{
    return Ctrl().AInfoAttributDicoPerso(identifiant, CtrlDicoPerso::AttributAlerteMotsModifies);
}

void DocumentDicoPerso::Reconstruis(UniChaine *rapport)
{
    Ctrl().ReconstruireDico(identifiant, rapport);
}

bool DocumentDicoPerso::SupprimeMot(unsigned int numero, UniChaine *erreur)
{
    std::optional<CtrlDicoPerso::MotModifiableDicoPerso> const mot =
        Ctrl().DonneMotModifiableSiExiste(identifiant, numero);
    if (!mot)
        return true;
    return Ctrl().SupprimeMotModifiable(*mot, erreur);
}
