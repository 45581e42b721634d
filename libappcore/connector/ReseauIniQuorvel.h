#pragma once

// The product's network deployment ini "ReseauQuorvel.ini" (files of kind 1):
// what an administrator presets or forces for every user of the machine (the
// what's-new page, the onboarding, the parental filters, the online
// complements, the right to create personal and alert dictionaries, cloud
// synchronisation, pronunciation, the language profile, the proxy, the
// external search engine, folders), the personal and alert dictionaries
// shared on the network, and the two states of the e-mail check that the
// connector's network ini forces ("ReseauVorlink.ini" of the connector's
// configuration folder, read once when the instance is made).
//
// Where the file is: the path handed to Instance when not empty; else the
// user's roaming copy (the product's roaming folder, "ReseauQuorvel.ini") when
// it exists; else the copy of the product's configuration folder
// ("<base>/App/Config/ReseauQuorvel.ini"). No file anywhere reads as a file
// without keys: every read gives its default (states -1, except the two
// dictionary rights which give 1) and writes go to the copy of the product.
//
// Writes honour the instance's writing flag: read-only, nothing changes and
// the writer answers false. Nothing here throws or shows anything; every
// reader survives any file content (it is parsed by QSettings).

#include <cstdint>
#include <list>

#include <QList>

#include "libappcore/ExportAppcore.h"
#include "libcorekit/settings/InfoDicoReseau.h"
#include "libcorekit/settings/ReseauIni.h"
#include "libcorekit/settings/TypeDetectionProxy.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

class LIBAPPCORE_EXPORT ReseauIniQuorvel : public ReseauIni {
public:
    // The e-mail check's states from the connector's file; -1 when absent.
    struct sPrefVigimelReseau {
        eEtat etatCorrectionAuto = eEtatAucuneDirective;
        eEtat etatPiecesJointes = eEtatAucuneDirective;
    };

    // The product's preferences, section "Configuration", each a state
    // (ReseauIni::eEtat). 18 names none.
    enum eTypPreference : int32_t {
        eAfficherPageNouveautes = 0,
        eAfficherAccompagnement = 1,
        eAfficherPriseEnMain = 2,
        eCtrlFiltreContenuDicosQuorvel = 3,
        eCtrlFiltreContenuWikipedia = 4,
        eComplementGlobalAcces = 5,
        eComplementWikipediaAcces = 6,
        eComplementMoteurCartesAcces = 7,
        eComplementGDTAcces = 8,
        eComplementTermiumAcces = 9,
        eComplementAcademieMedecineAcces = 10,
        eComplementAcademiePharmacieAcces = 11,
        eComplementMoteurRechercheAcces = 12,
        eComplementAutreAcces = 13,
        eTaireMessageErreurModules = 14,
        eCreationDicosPerso = 15,   // "CDP", 1 when absent
        eCreationDicosAlerte = 16,  // "CDA", 1 when absent
        ePermettreSynchroNuvaris = 17,
        ePermettrePrononciation = 19,
        eComplementGoogleNgramsAcces = 20,
        eComplementGoogleTrendsAcces = 21,
        eComplementUNTermAcces = 22,
    };
    // The user's language profile: plain integers, stored and given unchanged.
    enum eTypPreferenceLocuteur : int32_t {
        ePersoLangueUtilisateur = 0, // 0 when absent
        ePersoGraphie = 1,           // -1 when absent
        ePersoRegionAnglaise = 2,    // -1 when absent
        ePersoRegion = 3,            // -1 when absent
    };
    // The kinds of the two dictionary groups, carried by the entries read.
    static constexpr int32_t kTypeDicoPerso = 1;
    static constexpr int32_t kTypeDicoAlerte = 2;

    ReseauIniQuorvel(ReseauIniQuorvel const &autre) = default;
    ReseauIniQuorvel(ReseauIniQuorvel &&autre) : ReseauIni(autre), prefVigimel(autre.prefVigimel) {}
    ReseauIniQuorvel &operator=(ReseauIniQuorvel const &autre) = default;
    ReseauIniQuorvel &operator=(ReseauIniQuorvel &&autre)
    {
        ReseauIni::operator=(autre);
        prefVigimel = autre.prefVigimel;
        return *this;
    }
    ~ReseauIniQuorvel() override;

    // The process's network ini, when it is the product's. Another program's
    // ini held in the slot is released first. With the slot empty: a path
    // naming an existing file makes an instance only when the file is of the
    // product's kind ("GestionnaireReseau/typReseauIni" 1), otherwise null and
    // the slot stays empty; no file there (an empty path included) makes one
    // all the same, which looks for its file as the header says. A product
    // instance already held is given unchanged, whatever path and flag.
    static ReseauIniQuorvel *Instance(bool ecriture, UniChaine const &chemin);
    static ReseauIniQuorvel *Instance(bool ecriture);
    static UniChemin DonneNomFichierReseau();

    bool EstReseauIniQuorvel() const override { return true; }
    sPrefVigimelReseau DonnePrefVigimel() const { return prefVigimel; }

    // The base's preferences, unchanged.
    eEtat DonnePreference(ReseauIni::eTypPreference type) const override;
    bool MetsPreference(ReseauIni::eTypPreference type, eEtat etat) override;

    // A state: a stored integer outside 0 to 3 gives -1, a text that is no
    // number reads as 0; an unknown kind gives -1.
    eEtat DonnePreference(eTypPreference type) const;
    // -1 removes the key, another state is written as its integer; false for an
    // unknown kind, a state out of range, or a read-only instance.
    bool MetsPreference(eTypPreference type, eEtat etat);
    // The stored integer, else the kind's default (a text that is no number
    // reads as 0, a number beyond 32 bits gives the default); -1 for an unknown
    // kind.
    int DonnePreference(eTypPreferenceLocuteur type) const;
    // -1 removes the key; false for an unknown kind or a read-only instance.
    bool MetsPreference(eTypPreferenceLocuteur type, int valeur);

    // "Configuration/EmplacementDicoPersoDefaut"; empty when absent.
    UniChemin DonneDossierDefautDicoPerso() const;
    bool MetsDossierDefautDicoPerso(UniChemin const &dossier);
    // "Configuration/EmplacementFichPers"; empty when absent.
    UniChemin DonneEmplacementFichiersPersonnels() const;
    // "Configuration/MoteurRechercheExterne" as stored (the main program knows
    // "Google", "Yahoo!", "Bing" and "DuckDuckGo"); present tells whether the
    // key exists.
    UniChaine DonneMoteurRechercheExterne(bool &present) const;
    bool MetsMoteurRechercheExterne(UniChaine const &moteur);

    // False, outputs untouched, when none of "TypeProxy", "AdresseProxy" and
    // "PortProxy" exists. Otherwise the type (1 when absent), the address
    // (empty when absent) and the port (-1 when absent or not an integer); the
    // answer is false when the stored type is no eTypeDetectionProxy (the type
    // output is then left as it was). Use the outputs only on true.
    bool DonnePreferenceProxy(eTypeDetectionProxy &type, UniChaine &adresse, int &port) const;
    // Writes the type; the address when not empty (else removes it); the port
    // when not -1 (else removes it). True when all three succeeded.
    bool MetsPreferenceProxy(eTypeDetectionProxy type, UniChaine const &adresse, int const &port);

    // The entries of the groups "Dictionnaires" (kind 1) and
    // "DictionnairesAlerte" (kind 2), one per key in the ini reader's key order
    // (not sorted by number); empty when the group is missing.
    std::list<InfoDicoReseau> LisInfosDicosPersoReseau() const;
    std::list<InfoDicoReseau> LisInfosDicosAlerteReseau() const;
    // Replaces the group "Dictionnaires" by the list, keys "0", "1", … in list
    // order (every key of the former group goes). False, nothing written, on a
    // read-only instance or when the file cannot be written.
    bool EcrisInfosDicoPersoReseau(QList<InfoDicoReseau> infos);

protected:
    ReseauIniQuorvel(bool ecriture, UniChaine const &chemin);

    // The product's configuration folder's copy: the program folder less its
    // last two folders, then "App/Config/ReseauQuorvel.ini"; empty when no
    // program folder is found.
    UniChemin DonneCheminDansProduit() const override;
    // The user's roaming folder of the product, "ReseauQuorvel.ini".
    UniChemin DonneCheminPourUtilisateurCourant() const override;
    // The base's, then the e-mail check's states from the connector's file
    // (read-only; unchanged when the connector is not installed).
    void Initialise() override;

private:
    std::list<InfoDicoReseau> LisInfosDicos(char16_t const *groupe, int32_t type) const;

    sPrefVigimelReseau prefVigimel;
};
