// The personal documents' managers writing what they keep, for 1,000
// documents, beside Qt's indented JSON text of the same array in the same
// run: the list a manager hands to the preferences (SauvegardeListe), and the
// document information table (its merge and text, then the whole save, which
// reads the file, merges, and writes through the user-file writer with its
// sync). The ratios are printed after the runs.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "Quorvel/personal-documents/FichiersJsonDocuments.h"
#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"
#include "Quorvel/personal-documents/InformationsDocuments.h"
#include "RapportTemps.h"

namespace {

constexpr int kNbDocuments = 1000;

std::string Identifiant(int i)
{
    char texte[40];
    std::snprintf(texte, sizeof texte, "%08x-0000-4000-8000-%012x", i, i * 7919);
    return texte;
}

class DocumentBanc : public DocumentPersonnel {
public:
    explicit DocumentBanc(int i)
        : DocumentPersonnel(nullptr), identifiant(T(UniChaine(Identifiant(i), UniChaine::kCodageUTF8)))
    {
        MetsChemin(UniChemin(UniChaine("/home/utilisateur/.config/Brenmar/Quorvel/Dictionnaire " + std::to_string(i) +
                                           ".atq",
                                       UniChaine::kCodageUTF8)));
    }
    bool DeplaceVers(UniChemin const &, UniChaine *) override { return false; }
    int DonneType() const override { return 1; }
    void InitialiseSynchronisation(std::shared_ptr<DocumentPersonnel> const &) override {}
    nbk::ChaineN DonneIdentifiant() const override { return identifiant; }
    UniChaine DonneNom() const override { return {}; }
    bool EstEnLectureSeule() const override { return false; }
    bool Exporte(UniChemin const &, UniChaine &, UniChaine *) override { return false; }
    void MetsLectureSeule(bool) override {}
    bool Renomme(UniChaine const &, UniChaine *) override { return false; }
    void Recharge() override {}
    DicoPrefUtilisateur DonnePreferences() const override
    {
        DicoPrefUtilisateur record;
        record.chemin = chemin;
        record.identifiant = identifiant;
        record.estActif = true;
        record.estLectureSeule = false;
        return record;
    }
    nbk::ChaineN identifiant;
};

class GestionnaireBanc : public GestionnaireDocumentsPersonnels {
public:
    GestionnaireBanc() : GestionnaireDocumentsPersonnels(nullptr)
    {
        for (int i = 0; i < kNbDocuments; ++i)
            documents.push_back(std::make_shared<DocumentBanc>(i));
    }
    int DonneTypeDocument() const override { return kTypeDicosPerso; }
    void SauvegardePreferencesListe(UniChaine const &serialisee, UniChaine const &, UniChaine const &) override
    {
        longueur = serialisee.Texte().size();
    }
    std::size_t longueur = 0;
};

// The same records as a JSON array, for the reference.
QJsonArray TableauQt()
{
    QJsonArray tableau;
    for (int i = 0; i < kNbDocuments; ++i)
        tableau.append(QJsonObject{
            {QStringLiteral("identificateur"), QString::fromStdString(Identifiant(i))},
            {QStringLiteral("guid"), QString()},
            {QStringLiteral("informations"),
             QJsonObject{{QStringLiteral("description"), QStringLiteral("Les mots du métier, numéro %1").arg(i)},
                         {QStringLiteral("dateCreation"), 1700000000000.0 + i},
                         {QStringLiteral("dateModification"), 1700000500000.0 + i}}}});
    return tableau;
}

InformationsDocuments &Table(UniChemin const &fichier)
{
    // Written once as the table writes it, then read back.
    static InformationsDocuments *table = [&] {
        nlohmann::json tableau = nlohmann::json::array();
        for (int i = 0; i < kNbDocuments; ++i)
            tableau.push_back({{"identificateur", Identifiant(i)},
                               {"guid", ""},
                               {"informations",
                                {{"description", "Les mots du métier, numéro " + std::to_string(i)},
                                 {"dateCreation", 1700000000000 + i},
                                 {"dateModification", 1700000500000 + i}}}});
        fichiers_json_documents::Ecris(fichier, tableau);
        auto *t = new InformationsDocuments(fichier);
        t->Charge();
        return t;
    }();
    return *table;
}

QTemporaryDir &Dossier()
{
    static QTemporaryDir dossier;
    return dossier;
}

UniChemin Fichier()
{
    return UniChemin(UniChaine(Dossier().filePath(QStringLiteral(".informations_documents")).toStdString(),
                               UniChaine::kCodageUTF8));
}

void BM_SauvegardeListe(benchmark::State &state)
{
    GestionnaireBanc gestionnaire;
    for (auto _ : state) {
        gestionnaire.SauvegardeListe();
        benchmark::DoNotOptimize(gestionnaire.longueur);
    }
}

void BM_TexteInformations(benchmark::State &state)
{
    InformationsDocuments &table = Table(Fichier());
    nlohmann::json const existant = nlohmann::json::array();
    for (auto _ : state) {
        std::string texte = fichiers_json_documents::Texte(table.DonneJson(existant));
        benchmark::DoNotOptimize(texte.data());
    }
}

void BM_SauvegardeInformations(benchmark::State &state)
{
    InformationsDocuments &table = Table(Fichier());
    for (auto _ : state)
        benchmark::DoNotOptimize(table.Sauvegarde());
}

void BM_QJsonIndente(benchmark::State &state)
{
    QJsonArray const tableau = TableauQt();
    for (auto _ : state) {
        QByteArray texte = QJsonDocument(tableau).toJson(QJsonDocument::Indented);
        benchmark::DoNotOptimize(texte.data());
    }
}

BENCHMARK(BM_SauvegardeListe)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TexteInformations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SauvegardeInformations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QJsonIndente)->Unit(benchmark::kMicrosecond);

void AfficheRatios(bancs::RapportTemps const &t)
{
    auto const reference = t.Temps("BM_QJsonIndente");
    if (!reference || *reference <= 0)
        return;
    for (char const *nom : {"BM_SauvegardeListe", "BM_TexteInformations", "BM_SauvegardeInformations"})
        if (auto const temps = t.Temps(nom))
            std::printf("%s / QJsonDocument::toJson(Indented), %d documents = %.2f\n", nom, kNbDocuments,
                        *temps / *reference);
}

} // namespace

int main(int argc, char **argv)
{
    return bancs::LanceBancs(argc, argv, bancs::Horloge::Reelle, AfficheRatios);
}
