#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include <QByteArray>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QVariant>

#include "libnetkit/ExportNetkit.h"
#include "libnetkit/http/ReponseRequete.h"

// The reply of every HTTP request: ReponseRequete on a QNetworkReply. Made by a
// connection with std::make_shared and moved to the request worker's thread, which
// runs its slots and owns the network reply; its getters reach the network reply by
// blocking crossings to that thread (never call them on it). The body is read out
// of the network reply once, when a getter first asks for it, and kept.
//
// The cancelled, error and finished flags are written on the worker thread and
// read anywhere: the error is stored before the finished flag, so a reader that
// sees the transfer ended sees its final error.
class LIBNETKIT_EXPORT ReponseRequeteQt : public QObject,
                                          public ReponseRequete,
                                          public std::enable_shared_from_this<ReponseRequeteQt> {
    Q_OBJECT
public:
    explicit ReponseRequeteQt(RequeteInternet requete);
    ~ReponseRequeteQt() override;

    UniChaine DonneContenuReponse() const override;
    // The body's bytes, not decoded.
    QByteArray DonneContenueOctet() const;
    int64_t DonneTailleContenuDisponible() const override;
    eErreurRequete DonneErreur() const override;
    RequeteInternet DonneRequete() const override;
    UniChaine DonneUrlPosition() const override;
    bool EstTerminay() const override;
    bool EstAnnulay() const override;
    void AnnuleRequete() override;
    int64_t DonneStatusCode() const override;
    UniChaine DonneCookie(UniChaine const &nom) const override;
    UniChaine DonneEntete(UniChaine const &nom) const override;

    // Attaches the network reply; called by the worker on its thread right after
    // issuing the request.
    void MetsReponse(QNetworkReply *reponse);
    // Ends a reply that is never issued (no worker, a request refused before
    // sending): the error, then the end.
    void TermineSansEnvoi(eErreurRequete erreur);

    // The platform's error as the reply's error.
    static eErreurRequete ErreurDepuisQt(QNetworkReply::NetworkError code);

signals:
    void SignalRequeteTerminay(QNetworkReply *reponse);
    void SignalArreteRequete();
    void SignalDetruitReponse(QNetworkReply *reponse);
    void SignalDonneEnteteConnu(QNetworkRequest::KnownHeaders entete, QVariant *valeur) const;
    void SignalDonneEntete(QByteArray entete, QByteArray *valeur) const;
    void SignalDonneAttribut(QNetworkRequest::Attribute attribut, QVariant *valeur) const;
    void SignalDonneTailleDispo(qint64 *taille) const;
    void SignalDonneContenuReponse(QByteArray *contenu) const;

private slots:
    void PriseErreur(QNetworkReply::NetworkError code);
    void PriseRequeteTerminay();
    void PriseDonneEnteteConnu(QNetworkRequest::KnownHeaders entete, QVariant *valeur);
    void PriseDonneAttribut(QNetworkRequest::Attribute attribut, QVariant *valeur);
    void PriseDonneEntete(QByteArray entete, QByteArray *valeur);
    void PriseDonneTailleDispo(qint64 *taille);
    void PriseDonneContenuReponse(QByteArray *contenu);
    void PriseArreteRequete();

private:
    // Reaches the slots: on this object's own thread by a direct call, from
    // elsewhere by a blocking crossing made while holding the process-wide lock.
    // False, without calling, when no running worker owns this object (never
    // issued, or its worker stopped): the getter answers the empty value.
    template <class Appel> bool Traverse(Appel appel) const;
    QVariant EnteteConnu(QNetworkRequest::KnownHeaders entete) const;

    std::atomic<QNetworkReply *> maReponseReseau{nullptr};
    RequeteInternet maRequete;
    std::atomic<bool> monAnnule{false};
    std::atomic<int> monErreur{eAucuneErreur};
    std::atomic<bool> monTermine{false};
    QByteArray monContenu;
};
