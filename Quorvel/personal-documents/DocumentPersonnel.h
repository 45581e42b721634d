#pragma once

// A personal document: one file of the user's own linguistic data (a personal
// dictionary, an alert-rule list, a settings set) handled as a document over
// the engine's object. The data lives in the engine: the document names the
// engine's object, knows its file, answers the window's and the cloud layer's
// questions and forwards every change. Documents are shared (manager list,
// window items, cloud wrappers) through shared pointers; destroying one writes
// and deletes nothing. GUI thread only, except DonneMotsModifiables's workers.
//
// Expected failures are a false or null answer with an error text filled where
// the operation takes one; nothing throws out of these operations.

#include <cstdint>
#include <memory>
#include <vector>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/settings/InfoDicoReseau.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "Quorvel/personal-documents/MotModifiable.h"
#include "libparlance/personal/DicoPrefUtilisateur.h"

class ContextePerso;
class DocumentPersonnelSynchronisay;

class ResultatImportationDicoPerso;
class StOperationEnBlocSurMotsAbs;
namespace nbk {
class FileOperations;
}

namespace rdico {
class MotPourAjoutDuCorrecteur;
}

class DocumentPersonnel {
public:
    enum eOrigine : int32_t {
        kOrigineInvalide = 0,
        kOriginePersonnelle = 1,
        kOrigineGlossaire = 2,
        kOrigineReseau = 3,
    };
    static constexpr int kTypeDicoPerso = 1;
    static constexpr int kTypeDicoAlerte = 2;
    static constexpr int kTypeJeuDeReglages = 3;

    explicit DocumentPersonnel(ContextePerso *contexte);
    DocumentPersonnel(DocumentPersonnel const &) = delete;
    DocumentPersonnel &operator=(DocumentPersonnel const &) = delete;

    // Told the new path each time it is set. Here: the document is the user's.
    virtual void NoteModification(UniChemin const &chemin);
    // Moves the document's file(s) to cible and registers the engine object
    // there; the caller sets the path after a true answer.
    virtual bool DeplaceVers(UniChemin const &cible, UniChaine *erreur) = 0;
    // 1 personal dictionary, 2 alert-rule list, 3 settings set.
    virtual int DonneType() const = 0;
    // Sets the path, then NoteModification with it.
    virtual void MetsChemin(UniChemin const &chemin);
    virtual ~DocumentPersonnel();
    // Attaches the kind's cloud wrapper (made from soi, this document's own
    // shared pointer) when the file lies in the cloud folder, else clears it.
    virtual void InitialiseSynchronisation(std::shared_ptr<DocumentPersonnel> const &soi) = 0;
    virtual nbk::ChaineN DonneIdentifiant() const = 0;
    virtual UniChaine DonneNom() const = 0;
    // The record the manager serialises into the preferences; empty here.
    virtual DicoPrefUtilisateur DonnePreferences() const;
    virtual bool EstEnLectureSeule() const = 0;
    // message always receives the kind's export-failure text, for the caller
    // to show when the answer is false.
    virtual bool Exporte(UniChemin const &cible, UniChaine &message, UniChaine *detail) = 0;
    virtual void MetsLectureSeule(bool lectureSeule) = 0;
    virtual bool Renomme(UniChaine const &nom, UniChaine *erreur) = 0;
    virtual bool EstAffichable() const { return true; }
    // Reads the document again from its file into the engine.
    virtual void Recharge() = 0;
    // Takes the other document's state, origin excepted, so that references
    // held elsewhere stay valid.
    virtual DocumentPersonnel &Copie(DocumentPersonnel const &autre);

    ContextePerso *DonneContexte() const { return contexte; }
    UniChemin const &DonneChemin() const { return chemin; }
    int32_t DonneOrigine() const { return origine; }
    bool EstPersonnel() const { return estPersonnel; }
    // The user's own document, once its origin is known: never a glossary
    // nor a document the network administrator deploys.
    bool EstSynchronisable() const { return estPersonnel; }
    bool EstDesactivable() const { return estDesactivable; }
    // 2 (glossary) also makes the document read-only and not the user's.
    void MetsOrigine(int32_t nouvelle);

    // The file lies in the account's cloud folder; never while that folder is
    // empty (no account), which contains nothing.
    bool EstDansDossierNuvaris() const;
    static bool EstDansDossierNuvaris(UniChemin const &chemin);

    // The cloud side, read on the wrapper's record: a document outside the
    // cloud folder has no wrapper, no cloud identifier and no flags.
    std::shared_ptr<DocumentPersonnelSynchronisay> DonneDocumentNuvaris() const { return documentNuvaris; }
    DocumentPersonnelSynchronisay *PreteDocumentNuvaris() const { return documentNuvaris.get(); }
    UniChaine DonneGuid() const;
    bool EstModifiay() const;
    bool EstPartageay() const;
    bool EstProprietaire() const;
    bool EstAbonnementPublic() const;
    bool EstImposay() const;
    // The document changed and must reach the online account (nothing
    // without wrapper).
    virtual void MarqueModifiay();

    // Gives the file a new name in its folder with the kind's extension; a name
    // that cannot be a file name there, or a move that fails, falls back on the
    // manager's fallback paths. Blank names are refused. The path follows a
    // successful move.
    bool RenommeFichier(UniChaine const &nom, UniChaine *erreur);
    // The manager of the document's kind saves its list.
    void SauvegardeListeGestionnaire() const;

protected:
    // Whether the file may be written; a seam for the read-only cases, which a
    // process running as root cannot make with file modes.
    virtual bool PeutEcrire(UniChemin const &fichier) const;

    ContextePerso *contexte;
    UniChemin chemin;
    std::shared_ptr<DocumentPersonnelSynchronisay> documentNuvaris;
    bool estPersonnel = false;
    bool estDesactivable = true;
    int32_t origine = kOriginePersonnelle;
};

// A document made of entries: personal dictionaries and rule lists. The
// entries it hands out are owned by the caller.
class DocumentPersonnelMots : public DocumentPersonnel {
public:
    using DocumentPersonnel::DocumentPersonnel;
    using MotsModifiables = std::vector<std::unique_ptr<MotModifiable>>;

    // The network test: the first network record of the kind with exactly
    // this path makes it a network document; none makes it the user's.
    void NoteModification(UniChemin const &chemin) override;

    virtual std::vector<InfoDicoReseau> DonneDocumentsReseau() const = 0;
    // Why an entry of this document may not be changed: read-only first, then
    // deactivated; empty when it may.
    virtual std::vector<DAlerteInfo> DonneMessagesBlocage() const = 0;
    virtual UniChaine DonneCompagnie() const { return {}; }
    virtual std::unique_ptr<MotModifiable> DonneMotModifiableParIdUnique(nbk::ChaineN const &) const
    {
        return nullptr;
    }
    virtual std::unique_ptr<MotModifiable> DonneMotModifiable(unsigned int numero) const = 0;
    // The entry of that number in that language number, without looking it up.
    virtual std::unique_ptr<MotModifiable> CreeMotModifiable(unsigned int numero, unsigned int langue) const = 0;
    MotsModifiables DonneMotsModifiables() const { return DonneMotsModifiables(nullptr); }
    // The entries built by workers of the queue (null: the program's global
    // queue), the calling thread helping.
    virtual MotsModifiables DonneMotsModifiables(nbk::FileOperations *file) const = 0;
    // A value that changes whenever what DonneMotsModifiables gives may have
    // changed, never given twice in the process; 0 when the document cannot
    // tell (each reading must then be taken as new).
    virtual uint64_t DonneGenerationMots() const { return 0; }
    virtual int64_t DonneNombreDeMots() const = 0;
    virtual std::unique_ptr<MotModifiable> DupliqueMot(unsigned int numero, nbk::ChaineN const &cible,
                                                       UniChaine *erreur) = 0;
    virtual bool EnregistreMot(MotModifiable &mot, UniChaine *erreur) = 0;
    virtual bool EnregistreMots(std::vector<MotModifiable *> const &mots) = 0;
    virtual bool EstActif() const = 0;
    virtual ResultatImportationDicoPerso Importe(UniChemin const &fichier) = 0;
    virtual std::unique_ptr<StOperationEnBlocSurMotsAbs> DonneStOperationEnBlocSurMots() = 0;
    // Sets the activation in the engine, then the manager saves its list.
    virtual void MetsActif(bool actif) = 0;
    virtual void MetsCompagnie(UniChaine const &) {}
    virtual void MetsAlerteMotsModifies(bool alerte) = 0;
    // A new entry of that text in the language of the mask (2, 4 or 8).
    virtual std::unique_ptr<MotModifiable> NouveauMot(unsigned int masqueLangue, UniChaine const &texte) = 0;
    // The list given is always freed.
    virtual MotsModifiables NouveauxMots(nbk::ListeC<rdico::MotPourAjoutDuCorrecteur> &&mots) = 0;
    virtual bool AAlerteMotsModifies() const { return false; }
    virtual void Reconstruis(UniChaine *rapport) = 0;
    virtual bool SupprimeMot(unsigned int numero, UniChaine *erreur) = 0;

protected:
    // The blocking messages of the kind, in the common order.
    std::vector<DAlerteInfo> MessagesBlocage(char const *nonModifiable, char const *lectureSeule,
                                             char const *desactive, char const *ignore) const;
};
