#pragma once

// The text agent of a folder correction: every acceptable text file of a folder
// and of its subfolders is one document, with its text zone, sorted by file
// name. The agent follows the folder on disk: new and removed files wait in
// pending lists until the corrector refreshes its zones; a document whose file
// changes outside is reloaded, or the user is asked first when the document
// has unsaved changes.

#include <functional>
#include <memory>
#include <optional>

#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include "Quorvel/application-core/AgentTexteurQuorvelEtendu.h"
#include "Quorvel/shell-windows/MetaInfoMultiDoc.h"

class QDir;
class QFileSystemWatcher;
class DEditeurCodeSource;
class DTexteDocument;
class ZoneMultiDocument;

struct EntreeDocumentMultiDoc {
    int64_t position = -1;
    std::shared_ptr<ZoneMultiDocument> zone;
};

class TexteurMultiDocument : public QObject, public AgentTexteurQuorvelEtendu {
    Q_OBJECT

public:
    // The reserved document identifier of a folder correction.
    static constexpr char16_t kIdDocument[] = u"CorrectionMultiDocument";
    // The documents limit when the settings catalogue does not exist.
    static constexpr int kLimiteDocumentsParDefaut = 1000;

    // The folder chooser (a directory dialog); nullopt when cancelled.
    using ChoixDossier = std::function<std::optional<QString>()>;
    // The exclusion filter dialog, run for the chosen folder.
    using DialogueFiltre = std::function<void(QString const &dossier)>;
    // The answer to an outside change of a document with unsaved changes: true
    // to reload it from disk (the changes are lost), false to keep them.
    using QuestionRecharge = std::function<bool(QString const &fichier)>;
    static void MetsChoixDossier(ChoixDossier choix);
    static void MetsDialogueFiltre(DialogueFiltre dialogue);
    static void MetsQuestionRecharge(QuestionRecharge question);
    // Registers the agent in the application's factory of reserved identifiers.
    static void InscrisFabrique();

    TexteurMultiDocument(UniChaine const &identifiant, UniChaine const &chemin);
    ~TexteurMultiDocument() override;

    void AppliqueChangementsEnAttente(bool versFilPrincipal);
    DTexteDocument *DonneDocument(int i) const;
    std::shared_ptr<ZoneMultiDocument> DonneZone(QString const &chemin) const;
    int DonneNbDocumentsConnus() const { return static_cast<int>(carte.size()); }
    void AfficheDocumentDansEditeur(int i);
    void MetsDocumentDansEditeur(int i);
    DEditeurCodeSource *DonneEditeur() const { return editeur.get(); }
    bool DonneFiltreExtensions() const { return filtreExtensions; }
    QStringList const &DonneSuppressionsEnAttente() const { return suppressionsEnAttente; }
    QStringList const &DonneAjoutsEnAttente() const { return ajoutsEnAttente; }
    // Whether the file is a document (suffix and the extension filter).
    bool FichierEstAccepte(QString const &chemin) const;
    // The same, and not left out by the exclusions.
    bool EstDocumentAccepte(QString const &chemin) const;
    // Takes the folder's stored exclusion filter.
    void ChargeFiltreDuDossier();
    // Lists a folder of the tree into the pending lists, applying nothing.
    void ExploreSansAppliquer(QString const &dossierExplore);

    // ---- InterfaceQuorvelAgentTexteur and the multi-document queries ----
    UniChaine DonneNomDocumentIndex(int i) override;
    UniChemin DonneCheminDocumentIndex(int i) override;
    UniChemin DonneCheminRelatifDocumentIndex(int i) override;
    UniChaine DonneDateDocumentIndex(int i) override;
    int DonneCodeDocumentIndex(int i) override;
    void RafraichisZonesDeTexte(ListeZonesDeTexte &zones) override;
    void DonneZonesDeTexte(ListeZonesDeTexte &zones, ListeZonesDeTexte const &connues) override;
    bool DocumentEstVerrouille(int i) override;
    bool EstMultiDocument() override { return true; }
    bool DocumentEstModifie(int i) override;
    bool EstIndexDocumentValide(int i) override;
    int DonneNbDocuments() override;
    UniChaine DonneResumeDocuments() override;
    bool IndicateurTexteur() override { return true; }
    bool IndicateurMultiDoc1() override { return limiteAtteinte; }
    bool IndicateurMultiDoc2() override { return aucunDocument; }

    // ---- InterfaceAgentTexteur ----
    UniChemin DonneCheminDocument() override { return dossier; }
    UniChaine DonneSeparateurParagraphes() override { return UniChaine(u"\u2029"); }
    UniChaine DonneNomDocument() override { return texteDossier; }
    // The corrected folder's icon.
    void DonneIconeTexteur(ImageCommune &image) override;
    bool CapaciteTexteur1() override { return true; }
    bool GardeAgentsActifsApresRetour() override { return true; }
    bool EtablisLien(UniChaine const &versionPont, UniChaine const &nomExpediteur, int typeLien) override;
    bool CapaciteTexteur4() override { return true; }
    bool LienTexteurEtabli() override { return true; }
    bool AnnuleModificationsDocument(int i) override;
    void TermineCorrection() override;
    // Writes every document with unsaved changes, in order, going on after a
    // failure; false when one could not be written (named by DonneEchecsEnregistrement).
    bool EnregistreTousLesDocuments() override;
    bool EnregistreDocument(int i) override;
    void NotifieCorrectionsAppliquees() override { marqueChangement = false; }
    bool DocumentAChange() override { return marqueChangement; }
    // A document was read again from its file (in another encoding): the
    // corrector is to take its text again.
    void NoteDocumentRelu() { marqueChangement = true; }
    bool PeutRemplacerAvecDictionnaires() override { return true; }
    QStringList const &DonneEchecsEnregistrement() const { return echecsEnregistrement; }

signals:
    void SignalListeDocumentAChangay();
    void SignalSelectionneIntervalle(int debut, int fin);

public slots:
    void PriseDossierChangay(QString const &chemin);
    void PriseFichierChangay(QString const &chemin);

private:
    void ExploreDossier(QDir const &dossierExplore, bool initial);
    void AppliqueChangements(bool versFilPrincipal);
    void ReindexeDocuments();
    void TrieDocuments();
    int LimiteDocuments() const;
    QString CheminRelatif(QString const &absolu) const;
    CheminFichierMultiDoc FichierDonnees() const;
    void SurveilleDossiers(QStringList const &dossiers);
    void SurveilleFichiers(QStringList const &fichiers);
    void Surveille(QFileSystemWatcher *surveillant, QStringList const &chemins);
    void LibereEditeurSi(DTexteDocument const *document);

    UniChaine texteDossier;
    UniChemin dossier;
    QList<std::shared_ptr<ZoneMultiDocument>> documents;
    QMap<QString, EntreeDocumentMultiDoc> carte;
    QStringList suppressionsEnAttente;
    QStringList ajoutsEnAttente;
    // The same as a set: a folder of many files is listed in linear time.
    QSet<QString> ajoutsConnus;
    std::unique_ptr<QFileSystemWatcher> surveillantDossiers;
    std::unique_ptr<QFileSystemWatcher> surveillantFichiers;
    bool marqueChangement = false;
    QStringList extensionsConnues;
    std::unique_ptr<DEditeurCodeSource> editeur;
    std::vector<UniChaine> exclusions;
    bool filtreExtensions = true;
    bool limiteAtteinte = false;
    bool aucunDocument = false;
    bool surveillanceRefuseeSignalee = false;
    QStringList echecsEnregistrement;
};
