// The modified-entries file, ".metadonnees_locales", as the store reads it:
// any bytes loaded without an exception, then saved (a top value that is no
// object leaves the file as it was; what could not be read is kept), and the
// saved file loaded again gives the same dictionaries and entry numbers.

#include <cstdlib>
#include <string>
#include <string_view>

#include <QFile>

#include "Quorvel/personal-documents/EntreesModifieesParPublication.h"
#include "Quorvel/personal-documents/FichiersJsonDocuments.h"
#include "fuzz/FichierFuzz.h"
#include "fuzz/GraineFuzz.h"

// The program's file is never used here: every store is given its path.
UniChemin DonneFichierMetadonneesLocales()
{
    return {};
}

fuzz::Graines fuzz::FaisGraines()
{
    UniChemin const chemin(fuzz::FichierDeOctets("", ".metadonnees_locales"));
    EntreesModifieesParPublication entrees(chemin);
    entrees.NoteEntreeSuivie(nbk::ChaineN(u"dico-a"), 7);
    entrees.NoteEntreeSuivie(nbk::ChaineN(u"dico-a"), static_cast<int32_t>(0x80000001u));
    entrees.NoteEntreeSuivie(nbk::ChaineN(u"dico-b"), 0);
    entrees.OublieDictionnaires({nbk::ChaineN(u"dico-b")});
    fuzz::Graines graines;
    nlohmann::json racine = fichiers_json_documents::Lis(chemin).valeur;
    graines.push_back(fichiers_json_documents::Texte(racine));
    racine["identsEntreesModifieesParPublication"]["dico-c"] = "texte";
    racine["autre"] = {1, 2};
    graines.push_back(fichiers_json_documents::Texte(racine));
    QFile::remove(QString(chemin));
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    std::string_view const octets(reinterpret_cast<char const *>(donnees), taille);
    UniChemin const chemin(fuzz::FichierDeOctets(octets, ".metadonnees_locales"));
    EntreesModifieesParPublication entrees(chemin);
    entrees.Charge();
    entrees.Sauvegarde();
    EntreesModifieesParPublication relue(chemin);
    relue.Charge();
    if (relue.DonneEntreesModifiees() != entrees.DonneEntreesModifiees())
        std::abort();
    QFile::remove(QString(chemin) + QStringLiteral(".bak"));
    return 0;
}
