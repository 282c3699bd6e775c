// Decoding the base64 that holds a battle file's portraits.
//
// Qt's own decoder spent more of an open's time than decoding the portraits' PNG did; this one
// reads four characters a step. It decodes only; writing uses QByteArray::toBase64.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// Accepts exactly what QByteArray::fromBase64Encoding accepts with AbortOnBase64DecodingErrors,
// and gives the same bytes: the standard alphabet and nothing else, with '=' only as the last
// one or two characters of a text whose length is a multiple of four. A text without padding may
// have any length; characters left over after the last whole byte are dropped.
std::optional<QByteArray> DecodeBase64(QByteArrayView text);
