#pragma once

// The records of the cloud service's answers and their twelve readers. Each
// reader takes the answer text and gives its record or list, or nothing when
// the text cannot be read (strict JSON: UTF-8, no member twice, at most 512
// levels); none throws, journals or keeps state, so they run on any thread.
// Integers are JSON numbers only (a fraction cut toward zero, a value outside
// 32 bits refused); booleans are true or false only.

#include <optional>
#include <utility>
#include <vector>

#include "Quorvel/cloud-sync/Metadonnees.h"
#include "Quorvel/personal-documents/InformationsDocuments.h"
#include "libcorekit/strings/UniChaine.h"

struct StructDonneesEtMetadonnees {
    synchro::Metadonnees metadonnees;
    std::optional<UniChaine> donnees;
    std::optional<InformationsDocument> informations;
};

struct OptionsPublication {
    UniChaine idGroupe;
    bool imposay = false;
    friend bool operator==(OptionsPublication const &, OptionsPublication const &) = default;
};

struct InfosGroupe {
    UniChaine idGroupe;
    UniChaine nom;
    // 0 as read; the sharing code sets 1 (published) and 2 (published and imposed).
    int etatPublication = 0;
};

struct InfosEditeur {
    UniChaine courriel;
    int32_t idUtilisateur = 0;
    UniChaine nom;
    UniChaine nomUtilisateur;
};

struct InfosDocumentsEnAbonnementLibre {
    UniChaine idDocument;
    UniChaine nom;
    int32_t type = 0;
    bool estAbonnay = false;
    UniChaine nomUtilisateur;
    UniChaine informationsNom;
    UniChaine informationsDescription;
};

using DocumentOrphelin = std::pair<synchro::Metadonnees, std::optional<UniChaine>>;
// A document's identifier and the service's code for it.
using ErreurDocument = std::pair<UniChaine, int32_t>;

// The answer of a hand-over: readable with or without new options.
struct ReponseAttributionPublication {
    std::optional<OptionsPublication> options;
};

std::optional<std::vector<StructDonneesEtMetadonnees>> LisAbonnements(UniChaine const &texte);
std::optional<ReponseAttributionPublication> LisAttributionPublication(UniChaine const &texte);
std::optional<std::vector<InfosGroupe>> LisGroupesPourPublication(UniChaine const &texte);
// What was read before a fault stays; never nothing.
std::vector<ErreurDocument> LisErreursGuid(UniChaine const &texte);
// The members "estRedacteur", "identifiant", "nom", "prenom" as a compact
// JSON text; nothing when none is there.
std::optional<UniChaine> ExtraisInfosCompteNuvaris(UniChaine const &texte);
std::optional<std::vector<InfosEditeur>> LisListeEditeurs(UniChaine const &texte);
std::optional<std::vector<OptionsPublication>> LisOptionsPublicationPourDocument(UniChaine const &texte);
std::optional<std::vector<DocumentOrphelin>> LisDocumentsOrphelins(UniChaine const &texte);
std::optional<std::vector<InfosDocumentsEnAbonnementLibre>> LisListeDocumentsAbonnementPublic(UniChaine const &texte);
std::optional<std::vector<DocumentOrphelin>> LisListeDocumentsOrphelins(UniChaine const &texte);
std::optional<std::vector<StructDonneesEtMetadonnees>> LisReponsePull(UniChaine const &texte);
std::optional<std::vector<synchro::Metadonnees>> LisReponsePush(UniChaine const &texte);
