#pragma once
#include <cstdint>

namespace core {

// What one request to the data server may take, in the settings of tegrion4.ini (written only
// when they differ from these values). A list or page ("Http*Liste") is held in memory and must
// fit; a download streams to its file and stops at its own limit and below its least rate. Reset with the settings.
struct Netzgrenzen {
    int64_t MaxListeBytes = 4 * 1024 * 1024;        // "HttpMaxListe": a list or page
    int64_t MaxDownloadBytes = 512LL * 1024 * 1024; // "HttpMaxDownload": one downloaded file
    int32_t FristListeMs = 30000;                   // "HttpFristListe": a list or page, whole
    int32_t FristDownloadMs = 30 * 60 * 1000;       // "HttpFristDownload": one download, whole
    int32_t StilleMs = 30000;                       // "HttpStille": no body byte (nor the final head) for this long
    int32_t MaxUmleitungen = 5;                     // "HttpUmleitungen": redirects followed
    // A download that brings fewer body bytes than this per second, counted over each stretch of
    // MindestRateZeitMs from the request's start on, is refused (0: no floor).
    int64_t MindestBytesProSekunde = 1024;          // "HttpMindestRate"
    int32_t MindestRateZeitMs = 20000;              // "HttpMindestRateZeit"
};

Netzgrenzen& netzgrenzen();

} // namespace core
