// The local channel's readers: the frame decoder on the bytes cut at two
// places, then each body through the call, answer and window-message parsers,
// and the whole input read as one body.

#include <QJsonArray>

#include "fuzz/GraineFuzz.h"
#include "libcorekit/platform/CanalFenetres.h"
#include "libcorekit/platform/CanalTrames.h"

namespace {

void LisCorpsCanal(QByteArray const &corps)
{
    QString erreur;
    std::optional<QJsonObject> const objet = canal::LisObjet(corps, erreur);
    if (!objet)
        return;
    int64_t id = 0;
    if (std::optional<canal::AppelCanalMsg> const appel = canal::LisAppel(*objet, erreur, id)) {
        canal::LisMessageFenetre(appel->args, appel->dispid == canal::kDispidFenetreEnvoie);
        // What the server answers goes through the writer and back.
        canal::EcrisTrame(canal::ObjetResultat(appel->id, appel->args));
    }
    canal::LisReponse(*objet, erreur);
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    using namespace canal;
    Graines graines;
    auto ajoute = [&graines](QByteArray const &t) { graines.emplace_back(t.constData(), static_cast<size_t>(t.size())); };
    QJsonObject const requete{{"message", "DonneTexte"}, {"_dib105", "requeteQuorvel"}, {"Synchrone", true}};
    ajoute(EcrisTrame(ObjetAppel(1, 1, QJsonArray{QStringLiteral("{\"message\":\"OuvreOutil\"}")})));
    ajoute(EcrisTrame(ObjetAppel(2, 3, QJsonArray{requete, QJsonValue(), 12, -1.5, true})));
    ajoute(EcrisTrame(ObjetAppel(0, kDispidFenetrePoste, QJsonArray{"Quorvel_FermerQuorvel", 0, 0})));
    ajoute(EcrisTrame(ObjetAppel(3, kDispidFenetreEnvoie, QJsonArray{"AgentVorlink_OuvrirQuorvel", 1, 2})));
    ajoute(EcrisTrame(ObjetAppel(4, kDispidFenetreTitre, {})));
    ajoute(EcrisTrame(ObjetResultat(1, QStringLiteral("« réponse »"))));
    ajoute(EcrisTrame(ObjetErreur(2, static_cast<int32_t>(0x80020009u), QStringLiteral("échec"))));
    ajoute(EcrisTrame(ObjetOccupe(3)));
    ajoute(EcrisTrame(ObjetProgression(4, QStringLiteral("AgentVorlinkPatienceSynchro_Progression2"), QJsonArray{3, 10})));
    ajoute(EcrisTrame(ObjetResultat(5, QJsonValue())) + EcrisTrame(ObjetOccupe(6)));
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *octets, size_t taille)
{
    auto const *texte = reinterpret_cast<char const *>(octets);
    auto const n = static_cast<qsizetype>(taille);
    // Arrival in three pieces, cut where the first two bytes say.
    qsizetype const c1 = n > 0 ? octets[0] % (n + 1) : 0;
    qsizetype const c2 = n > 1 ? std::max<qsizetype>(c1, octets[1] % (n + 1)) : c1;
    canal::LecteurTrames lecteur;
    QByteArray corps;
    int trames = 0;
    auto vide = [&] {
        canal::LecteurTrames::eEtat e;
        while ((e = lecteur.Suivante(corps)) == canal::LecteurTrames::eEtat::Trame && ++trames < 64)
            LisCorpsCanal(corps);
    };
    lecteur.Ajoute(texte, c1);
    vide();
    lecteur.Ajoute(texte + c1, c2 - c1);
    vide();
    lecteur.Ajoute(texte + c2, n - c2);
    vide();
    LisCorpsCanal(QByteArray::fromRawData(texte, n));
    return 0;
}
