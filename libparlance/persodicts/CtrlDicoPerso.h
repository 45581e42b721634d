#pragma once

// The personal-dictionary controller of a personal context: the list of the
// personal dictionaries to open, the lexical interface through which their words
// are found, and the record of which dictionaries changed since the changes were
// last forgotten (which the corrector asks to decide what to analyse again). The
// personal-dictionary subsystem adds the opening and storage of the
// dictionaries.
//
// One per personal context, built with it and used on the thread that owns it;
// no lock.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/personal/DicoPrefUtilisateur.h"
#include "libparlance/personal/InfoDocPersonnelModifie.h"

class ContextePerso;
class InterfaceRovavo;
class ResultatImportationDicoPerso;
class UniChaine;
class UniChemin;

namespace nbk {
class FluxEntree;
class FluxSortie;
class TamponMemoire;
} // namespace nbk

namespace rdico {
class CreationInfoFormeCanoniqueDicoPerso;
class RechercheDicoPerso;
struct FluxDicoPerso;
} // namespace rdico

class LIBPARLANCE_EXPORT CtrlDicoPerso : public InfoDocPersonnelModifie {
public:
    // Keeps the context, which outlives the controller. No lexical interface
    // until the context gives one (MetsInterfaceRovavo).
    explicit CtrlDicoPerso(ContextePerso &contexte);
    CtrlDicoPerso(CtrlDicoPerso const &) = delete;
    CtrlDicoPerso &operator=(CtrlDicoPerso const &) = delete;
    ~CtrlDicoPerso() override;

    // Rebuilds the list of the personal dictionaries to open. The list is the one
    // given by MetsListeDocumentsACharger until the personal-dictionary
    // preferences are read here.
    virtual void InitialiseListeDocumentsACharger();
    // Opens the listed dictionaries; a problem is described in message. With no
    // dictionary storage yet, nothing is opened and the answer is true.
    virtual bool OuvreDictionnairesPersonnels(UniChaine &message);
    // Documents are then opened read only.
    virtual void MetsOuvertureEnLectureSeule(bool lectureSeule) { ouvertureEnLectureSeule = lectureSeule; }
    void MetsOuvertureDicosPersoEnLectureSeule(bool lectureSeule) { MetsOuvertureEnLectureSeule(lectureSeule); }
    bool DonneOuvertureEnLectureSeule() const { return ouvertureEnLectureSeule; }

    std::vector<DicoPrefUtilisateur> DonneListeDocumentsACharger() const { return documentsACharger; }
    void MetsListeDocumentsACharger(std::vector<DicoPrefUtilisateur> documents)
    {
        documentsACharger = std::move(documents);
    }

    // The lexical interface, lent; null before the context gives one.
    InterfaceRovavo *PreteInterfaceRovavo() const { return interfaceRovavo.get(); }
    // Replaces the lexical interface; the previous one is destroyed.
    void MetsInterfaceRovavo(std::unique_ptr<InterfaceRovavo> nouvelle);

    ContextePerso &DonneContextePerso() const { return contexte; }

    // ---- Changes ----
    bool EstModifie() const override { return !etatsDicosModifies.empty(); }
    bool ModificationParApplicationExterne() const override { return false; }
    // Any recorded change asks for the sentence again.
    bool PhraseDoitEtreReanalysee(std::set<InfoMot const *> const &mots, UniChaine const &texte) const override;
    void OublieModifications() override { etatsDicosModifies.clear(); }
    // Records a change of one dictionary's state.
    void MetsEtatDico(nbk::ChaineN const &identifiant, eTypeChangementEtatDicoPerso etat)
    {
        etatsDicosModifies[identifiant] = etat;
        SignaleChangementDicos();
    }

    // A stamp of the state of the personal dictionaries, unique in the process:
    // each controller starts with a new one and every change takes another, so a
    // result computed under other personal dictionaries (another state, another
    // context) never carries the same stamp. Any thread may read it.
    uint64_t DonneEtatDicos() const { return etatDicos.load(std::memory_order_acquire); }
    // The dictionaries' words changed (an entry added, edited or removed, a
    // dictionary opened or closed): a new stamp. Recording a change of state
    // does it too.
    void SignaleChangementDicos();

    // The name attribute read from the header of the personal dictionary file
    // at chemin; empty when no file exists there or its header cannot be read.
    // Answered by the installed engine services (libparlance/entry/
    // ServicesExternes.h) until the dictionary storage reads it itself.
    static UniChaine DonneAttributNom(ContextePerso const &contexte, UniChemin const &chemin);

    // ---- Import, export and merge ----
    // The open personal dictionary of that identifier (registered with the
    // context's search manager), lent; null when none is open.
    rdico::RechercheDicoPerso *DicoPersoOuvert(nbk::ChaineN const &identifiant) const;
    // What the scratch dictionaries of the merges build their entries with (by
    // default the factory of the loaded language modules).
    std::shared_ptr<rdico::CreationInfoFormeCanoniqueDicoPerso> DonneCreationDicoPerso() const;
    void MetsCreationDicoPerso(std::shared_ptr<rdico::CreationInfoFormeCanoniqueDicoPerso> creation);

    // Export formats: XML, anything else tab-separated text.
    enum eFormatExportation : int32_t { ExportationTabulee = 0, ExportationXML = 1 };
    // Every word of the open dictionary of that identifier, in UTF-8; to a path,
    // as XML when it ends in ".xml", else as tab-separated text. False with the
    // message (when given) on failure, and for a dictionary that is not open.
    bool FaisExportationDicoPerso(nbk::FluxSortie &sortie, eFormatExportation format,
                                  nbk::ChaineN const &identifiant, UniChaine *message = nullptr) const;
    bool FaisExportationDicoPerso(UniChemin const &chemin, nbk::ChaineN const &identifiant,
                                  UniChaine *message = nullptr) const;
    // Imports a file or stream into the open dictionary of that identifier, its
    // content and encoding guessed; with exactly one language module loaded,
    // words of unknown language take that module's. A dictionary that is not
    // open gives a report refusing the document.
    ResultatImportationDicoPerso FaisImportationFichier(UniChemin const &chemin, nbk::ChaineN const &identifiant);
    ResultatImportationDicoPerso FaisImportationFlux(nbk::FluxEntree &entree, nbk::ChaineN const &identifiant);
    // The three-way merge of a dictionary's common ancestor and two versions
    // (left preferred), each opened (and recovered when it must be) in a
    // scratch dictionary, into the result streams. False, with the message,
    // when a version cannot be opened (nothing is written then) or the result
    // cannot be saved.
    bool Merge(rdico::FluxDicoPerso const &parent, rdico::FluxDicoPerso const &gauche,
               rdico::FluxDicoPerso const &droite, rdico::FluxDicoPerso const &resultat,
               nbk::ChaineN *message = nullptr) const;
    // The same on two files and the bytes of the right version (the
    // synchronisation service's copy), into the result path and its archive. A
    // parent that cannot be opened is an empty copy of the left version, so
    // that a first merge adds the words of both sides.
    bool Merge(UniChemin const &parent, UniChemin const &gauche, nbk::TamponMemoire const &droite,
               UniChemin const &resultat, nbk::ChaineN *message = nullptr) const;

private:
    ContextePerso &contexte;
    bool ouvertureEnLectureSeule = false;
    std::vector<DicoPrefUtilisateur> documentsACharger;
    std::unique_ptr<InterfaceRovavo> interfaceRovavo;
    std::map<nbk::ChaineN, eTypeChangementEtatDicoPerso> etatsDicosModifies;
    std::atomic<uint64_t> etatDicos;
    mutable std::shared_ptr<rdico::CreationInfoFormeCanoniqueDicoPerso> creationDicoPerso;
};
