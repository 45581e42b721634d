#pragma once

// The server side of the desktop commands: the dispatcher decodes a request of
// the desktop link ("_dib105" "requeteQuorvel") and calls the matching
// operation of its one server object, which carries it out on the running
// application. The operations the server does not replace keep the client
// link's behaviour; the server never sends a request itself.
//
// Owned by the dispatcher's instance; GUI thread only.

#include <cstdint>

#include "libappcore/connector/CommunicationQuorvelBureauWin.h"

class ApplicationPourRequetes;

class CommunicationQuorvelBureauServeurWin : public CommunicationQuorvelBureauWin {
public:
    explicit CommunicationQuorvelBureauServeurWin(ApplicationPourRequetes &application);
    ~CommunicationQuorvelBureauServeurWin() override;

    // ---- The base's operations, in its order ----
    bool EstValide() const override;
    void ClientOleEnFermeture(UniChaine const &texte) override;
    // Whether a modal dialogue is open in this program; the text is not used.
    bool DonneDialogModalOuvert(UniChaine texte) override;
    // Closes the corrector of the e-mail with that document identifier;
    // nothing for an empty identifier; what the closing raises is swallowed.
    void FermeModuleDuCourriel(UniChaine const &idCourriel) override;
    void NouveauDocumentInterne(UniChaine texte) override;
    void OuvreAProposQuorvel(UniChaine texte) override;
    // The preferences on the page of section 1.
    void OuvrePreferences(UniChaine texte) override;
    void OuvreDictionnairePersonnel(UniChaine texte) override;
    void OuvreDictionnaires(UniChaine texte, uint32_t ouvrage, eLangue langue) override;
    void OuvreGuides(UniChaine texte, uint32_t ouvrage, eLangue langue) override;
    void OuvreCorrecteur(UniChaine texte) override;
    // On the personal-dictionaries window's edit field when that window is in
    // front, otherwise a free tool.
    void LanceOutilSurFenetreQuorvel(QorvDefs::eTypeModule module, uint32_t ouvrage) override;
    // Asks the application to close (not silent, internal editors first) and
    // answers true, even when a window refuses. Inside a call the request
    // takes effect once the call's answer has been written.
    bool QuitterApplication(bool forcer) override;
    void RafraichirPreferenceMenuContextuel() override;
    // The null text: the server sends nothing.
    UniChaine ExecuteRequete(UniChaine requete) override;
    // True when none of the program's windows is visible.
    bool ApplicationEstCachay() override;

    // ---- The server's own ----
    // Every module window shown, un-minimised, with the active window on top.
    virtual void AfficheFenetresQuorvel();
    virtual void CacheFenetresQuorvel();
    // Does nothing.
    virtual void LanceDicoAvecVedette(UniChaine const &dictionnaire, UniChaine const &vedette,
                                      UniChaine const &idTexteur);

    // The tool launch on the personal-dictionaries window's edit field: false
    // when that window is not the current one, which is always the case until
    // the window exists.
    bool LanceOutilSurDicoPerso(QorvDefs::eTypeModule module, uint32_t ouvrage);

private:
    ApplicationPourRequetes &monApplication;
};
