#include "Quorvel/personal-documents/DocumentPersonnel.h"

#include "Quorvel/cloud-sync/DocumentPersonnelSynchronisay.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/cloud-sync/Metadonnees.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"
#include "libcorekit/platform/RoutinesFichiers.h"

DocumentPersonnel::DocumentPersonnel(ContextePerso *contexte) : contexte(contexte) {}

DocumentPersonnel::~DocumentPersonnel() = default;

void DocumentPersonnel::NoteModification(UniChemin const &)
{
    estPersonnel = true;
}

void DocumentPersonnel::MetsChemin(UniChemin const &nouveau)
{
    chemin = nouveau;
    NoteModification(chemin);
}

DicoPrefUtilisateur DocumentPersonnel::DonnePreferences() const
{
    return {};
}

DocumentPersonnel &DocumentPersonnel::Copie(DocumentPersonnel const &autre)
{
    if (&autre == this)
        return *this;
    contexte = autre.contexte;
    chemin = autre.chemin;
    documentNuvaris = autre.documentNuvaris;
    estPersonnel = autre.estPersonnel;
    estDesactivable = autre.estDesactivable;
    return *this;
}

void DocumentPersonnel::MetsOrigine(int32_t nouvelle)
{
    origine = nouvelle;
    if (nouvelle == kOrigineGlossaire) {
        estPersonnel = false;
        MetsLectureSeule(true);
    }
}

bool DocumentPersonnel::EstDansDossierNuvaris(UniChemin const &fichier)
{
    UniChemin const dossier = DonneDossierNuvarisCompte();
    // Every path begins with the empty text: without an account there is no
    // cloud folder, and nothing lies in it.
    if (dossier.EstVide() || fichier.EstVide())
        return false;
    UniChemin debut = dossier.NormaliseSeparateurs();
    UniChaine const separateur = UniChemin::DonneUniChaineSeparationChemin();
    if (!debut.TerminePar(separateur))
        debut += separateur;
    return fichier.NormaliseSeparateurs().CommencePar(debut);
}

bool DocumentPersonnel::EstDansDossierNuvaris() const
{
    return EstDansDossierNuvaris(chemin);
}

namespace {

// The wrapper's record, or null for a document that is not synchronised.
synchro::Metadonnees const *Record(std::shared_ptr<DocumentPersonnelSynchronisay> const &wrapper)
{
    return wrapper ? wrapper->DonneMetadonnees().get() : nullptr;
}

} // namespace

UniChaine DocumentPersonnel::DonneGuid() const
{
    synchro::Metadonnees const *record = Record(documentNuvaris);
    return record ? record->DonneGuid() : UniChaine();
}

bool DocumentPersonnel::EstModifiay() const
{
    synchro::Metadonnees const *record = Record(documentNuvaris);
    return record && record->EstModifiay();
}

bool DocumentPersonnel::EstPartageay() const
{
    synchro::Metadonnees const *record = Record(documentNuvaris);
    return record && record->EstPartageay();
}

bool DocumentPersonnel::EstProprietaire() const
{
    synchro::Metadonnees const *record = Record(documentNuvaris);
    return record && record->EstProprietaire();
}

bool DocumentPersonnel::EstAbonnementPublic() const
{
    synchro::Metadonnees const *record = Record(documentNuvaris);
    return record && record->EstAbonnementPublic();
}

bool DocumentPersonnel::EstImposay() const
{
    synchro::Metadonnees const *record = Record(documentNuvaris);
    return record && record->EstImposay();
}

void DocumentPersonnel::MarqueModifiay()
{
    if (!documentNuvaris || !documentNuvaris->DonneMetadonnees())
        return;
    documentNuvaris->DonneMetadonnees()->MetsEstModifiay(true);
    documentNuvaris->DonneMetadonnees()->MetsEstSupprimay(false);
}

bool DocumentPersonnel::PeutEcrire(UniChemin const &fichier) const
{
    return RoutinesFichier::PeutEcrire(fichier);
}

namespace {

// A name that can stand as one file name in the folder: no separator, no
// control character (NUL and newlines among them).
bool EstNomDeFichierSimple(UniChaine const &nom)
{
    for (char16_t const c : nom.Texte())
        if (c == u'/' || c == u'\\' || c < 0x20 || c == 0x7F)
            return false;
    return true;
}

bool EstBlanc(UniChaine const &nom)
{
    for (char16_t const c : nom.Texte())
        if (c != u' ' && c != u'\t' && c != u'\u00A0' && c != u'\u2009' && c != u'\u202F')
            return false;
    return true;
}

} // namespace

bool DocumentPersonnel::RenommeFichier(UniChaine const &nom, UniChaine *erreur)
{
    if (nom.EstVide() || EstBlanc(nom))
        return false;
    GestionnaireDocumentsPersonnels *gestionnaire = DonneGestionnaireDocuments(DonneType());
    UniChemin const extension = gestionnaire ? gestionnaire->DonneExtension() : chemin.DonneExtension();
    UniChemin const dossier = chemin.DonneChaineEnEnlevantDernierComposantChemin();
    UniChemin voulu = dossier;
    voulu.AjouteComposantChemin(UniChemin(nom).DonneChaineEnAjoutantExtension(extension));
    voulu = voulu.NormaliseSeparateurs();
    // The file already bears that name: moving it would fail and send it to a
    // fallback name the user never asked for.
    if (voulu.Egal(chemin.NormaliseSeparateurs()))
        return true;
    // "." and ".." alone, or a name the folder walk would read as another
    // component, never become the file's name.
    if (EstNomDeFichierSimple(nom) && nom != UniChaine(u".") && nom != UniChaine(u"..") &&
        DeplaceVers(voulu, erreur)) {
        MetsChemin(voulu);
        return true;
    }
    if (gestionnaire == nullptr)
        return false;
    for (UniChemin const &rechange : gestionnaire->DonneCheminsDeRechange(chemin, dossier, voulu))
        if (DeplaceVers(rechange, erreur)) {
            MetsChemin(rechange);
            return true;
        }
    return false;
}

void DocumentPersonnel::SauvegardeListeGestionnaire() const
{
    if (GestionnaireDocumentsPersonnels *gestionnaire = DonneGestionnaireDocuments(DonneType()))
        gestionnaire->SauvegardeListe();
}

// ---- Documents of entries ----

void DocumentPersonnelMots::NoteModification(UniChemin const &nouveau)
{
    for (InfoDicoReseau const &reseau : DonneDocumentsReseau()) {
        if (!reseau.chemin.Egal(nouveau))
            continue;
        origine = kOrigineReseau;
        MetsLectureSeule(reseau.lectureSeule);
        estDesactivable = reseau.etat != 2;
        return;
    }
    origine = kOriginePersonnelle;
    estPersonnel = true;
}

std::vector<DAlerteInfo> DocumentPersonnelMots::MessagesBlocage(char const *nonModifiable, char const *lectureSeule,
                                                                char const *desactive, char const *ignore) const
{
    std::vector<DAlerteInfo> messages;
    if (EstEnLectureSeule())
        messages.emplace_back(DAlerteInfo::kAvertissement, UniChaine(TraduisPourApplication(nonModifiable)),
                              UniChaine(TraduisPourApplication(lectureSeule)), UniChaine());
    if (!EstActif())
        messages.emplace_back(DAlerteInfo::kAvertissement, UniChaine(TraduisPourApplication(desactive)),
                              UniChaine(TraduisPourApplication(ignore)), UniChaine());
    return messages;
}
