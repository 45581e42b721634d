#pragma once

#include <cstdint>
#include <optional>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The frames of the local channel and the messages they carry: a 4-byte
// big-endian length, then a UTF-8 JSON object of that many bytes, at most
// 64 MiB. Pure functions and a byte accumulator; nothing here throws.
//
//   call        {"id":n,"dispid":d,"args":[...]}       (id 0: posted, no answer)
//   answers     {"id":n,"resultat":v}
//               {"id":n,"erreur":{"code":c,"message":m}}
//               {"id":n,"occupe":true}                  (busy: retry later)
//   interim     {"id":n,"progression":"<name>","valeurs":[...]}

namespace canal {

inline constexpr uint32_t kTailleMaxTrame = 64u * 1024u * 1024u;
// Ids are positive integers that a double holds exactly.
inline constexpr int64_t kIdMax = (int64_t{1} << 53) - 1;

// The whole frame of a JSON object (compact form).
QByteArray EcrisTrame(QJsonObject const &objet);

// Accumulates the bytes read from a socket and cuts them into frame bodies.
class LecteurTrames {
public:
    enum class eEtat { Trame, Incomplete, TropLongue };
    void Ajoute(char const *octets, qsizetype n);
    void Ajoute(QByteArray const &octets) { Ajoute(octets.constData(), octets.size()); }
    // The next complete body into corps. TropLongue when the announced length
    // passes kTailleMaxTrame: the stream cannot be resynchronised, and the
    // reader stays in that state.
    eEtat Suivante(QByteArray &corps);
    // Bytes kept that do not yet make a frame.
    qsizetype EnAttente() const { return monTampon.size() - monDebut; }
    // The length a pending frame announces (0 before its 4 bytes).
    uint32_t LongueurAnnoncee() const;

private:
    QByteArray monTampon;
    qsizetype monDebut = 0;
    bool monTropLong = false;
};

struct AppelCanalMsg {
    int64_t id = 0;
    int dispid = 0;
    QJsonArray args;
};

struct ReponseCanalMsg {
    enum class eGenre { Resultat, Erreur, Occupe, Progression };
    int64_t id = 0;
    eGenre genre = eGenre::Resultat;
    QJsonValue resultat;
    int32_t code = 0;
    QString message;
    QString progression;
    QJsonArray valeurs;
};

// A body parsed as a JSON object; nullopt, with the reason, for invalid
// JSON, invalid UTF-8 or another kind of value.
std::optional<QJsonObject> LisObjet(QByteArray const &corps, QString &erreur);
// A call; nullopt, with the reason, when a member is missing or of the wrong
// type. idLu is set whenever the object has a usable id, so that the error
// answer can name it.
std::optional<AppelCanalMsg> LisAppel(QJsonObject const &objet, QString &erreur, int64_t &idLu);
// An answer or an interim frame; nullopt, with the reason, otherwise.
std::optional<ReponseCanalMsg> LisReponse(QJsonObject const &objet, QString &erreur);

QJsonObject ObjetAppel(int64_t id, int dispid, QJsonArray const &args);
QJsonObject ObjetResultat(int64_t id, QJsonValue const &resultat);
QJsonObject ObjetErreur(int64_t id, int32_t code, QString const &message);
QJsonObject ObjetOccupe(int64_t id);
QJsonObject ObjetProgression(int64_t id, QString const &nom, QJsonArray const &valeurs);

} // namespace canal
