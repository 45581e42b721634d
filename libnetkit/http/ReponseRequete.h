#pragma once

#include <cstdint>

#include "libcorekit/strings/UniChaine.h"
#include "libnetkit/ExportNetkit.h"
#include "libnetkit/http/RequeteInternet.h"

// The platform's own reply object; nothing in this library hands one out.
class ObjetMonoplateforme;

// What a caller reads of an HTTP request once it has been handed to a connection.
// The reply is shared (std::shared_ptr) by the caller and the request worker; its
// getters may be called from any thread but the worker's, including from the
// completion callback, which runs once the transfer has ended and the error is final.
class LIBNETKIT_EXPORT ReponseRequete {
public:
    // The reply's error; every reply holds eAucuneErreur until an error is
    // reported. The values are stored in signals of the main program: keep them.
    enum eErreurRequete : int {
        eConnexionRefusee = 1,
        eContenuIntrouvable = 2,
        eEchecSSL = 3,
        eAucuneErreur = 4,
        eErreurReseauInconnue = 5,
        eHoteIntrouvable = 6,
        eAutreErreur = 7,
    };

    ReponseRequete() = default;
    ReponseRequete(ReponseRequete const &) = default;
    ReponseRequete &operator=(ReponseRequete const &) = default;
    virtual ~ReponseRequete();

    // The body received so far, decoded from UTF-8 (invalid sequences replaced).
    virtual UniChaine DonneContenuReponse() const = 0;
    // Bytes received and not yet read out.
    virtual int64_t DonneTailleContenuDisponible() const = 0;
    virtual eErreurRequete DonneErreur() const = 0;
    virtual RequeteInternet DonneRequete() const = 0;
    virtual ObjetMonoplateforme *DonneReponseNative() const;
    // The Location header, empty when absent.
    virtual UniChaine DonneUrlPosition() const = 0;
    virtual bool EstTerminay() const = 0;
    virtual bool EstAnnulay() const = 0;
    virtual void AnnuleRequete() = 0;
    // 0 when no HTTP status was received.
    virtual int64_t DonneStatusCode() const = 0;
    // The value of the first cookie of that name that this reply set; empty when none.
    virtual UniChaine DonneCookie(UniChaine const &nom) const = 0;
    // A raw header of the reply, empty when absent.
    virtual UniChaine DonneEntete(UniChaine const &nom) const = 0;
};
