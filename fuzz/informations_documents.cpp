// The document information table's file, ".informations_documents", as the
// managers read it: any bytes loaded without an exception, then saved (the
// merge keeps what could not be read), and the saved file loaded again gives
// the same table: the same identifiers, cloud identifiers, kept-local marks and
// stored members (an identifier met twice is merged with its first element, so
// members the file keeps beyond the five stored ones may come from that
// element).

#include <cstdlib>
#include <string>
#include <string_view>

#include <QFile>

#include "Quorvel/personal-documents/FichiersJsonDocuments.h"
#include "Quorvel/personal-documents/InformationsDocuments.h"
#include "fuzz/FichierFuzz.h"
#include "fuzz/GraineFuzz.h"

namespace {

char const *const kCles[] = {"dateCreation", "dateModification", "datePublication", "datePublicationInitiale",
                             "description"};

nlohmann::json Stockees(nlohmann::json const &informations)
{
    nlohmann::json resultat = nlohmann::json::object();
    if (informations.is_object())
        for (char const *cle : kCles)
            if (informations.contains(cle))
                resultat[cle] = informations.at(cle);
    return resultat;
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    // Files the table itself writes: records with and without information,
    // an element another writer added, and one it could not read.
    UniChemin const chemin(fuzz::FichierDeOctets("[]", ".informations_documents"));
    InformationsDocuments table(chemin);
    InformationsDocument record;
    record.MetsDescription(UniChaine(u"Les mots du métier"));
    record.MetsDateCreation(1700000000000);
    record.MetsDatePublication(-1);
    table.MetsInformations(nbk::ChaineN(u"a"), record);
    table.MetsDescription(nbk::ChaineN(u"b"), UniChaine());
    table.MetsGuid(nbk::ChaineN(u"a"), UniChaine(u"guid-a"));
    table.MetsGardeLocal(nbk::ChaineN(u"d"), true);
    Graines graines;
    auto const lis = [&] {
        fichiers_json_documents::Lecture const l = fichiers_json_documents::Lis(chemin);
        return fichiers_json_documents::Texte(l.valeur);
    };
    graines.push_back(lis());
    nlohmann::json avecAutres = fichiers_json_documents::Lis(chemin).valeur;
    avecAutres.push_back(7);
    avecAutres.push_back({{"identificateur", "c"}, {"informations", "texte"}});
    graines.push_back(fichiers_json_documents::Texte(avecAutres));
    QFile::remove(QString(chemin));
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    std::string_view const octets(reinterpret_cast<char const *>(donnees), taille);
    UniChemin const chemin(fuzz::FichierDeOctets(octets, ".informations_documents"));
    InformationsDocuments table(chemin);
    table.Charge();
    if (!table.Sauvegarde())
        std::abort();
    InformationsDocuments relue(chemin);
    relue.Charge();
    if (relue.DonneTable().size() != table.DonneTable().size())
        std::abort();
    for (auto const &[identifiant, record] : table.DonneTable()) {
        std::optional<InformationsDocument> const autre = relue.DonneInformations(identifiant);
        if (!autre || autre->guid != record.guid || autre->gardeLocal != record.gardeLocal ||
            Stockees(autre->informations) != Stockees(record.informations))
            std::abort();
    }
    QFile::remove(QString(chemin) + QStringLiteral(".bak"));
    return 0;
}
