/*
 * Holds one table of event names and a test for membership in it. isknown() walks the table from
 * the start and stops at the first equal entry, so an unknown name costs a comparison with each
 * entry. Nothing is folded or trimmed on the way: a different capital or an extra space makes a
 * name unknown, and so is an empty one.
 */
#pragma once
// The names of the events the areas fire, each a fixed text compared exactly (case included).
#include <QString>
#include <algorithm>
#include <iterator>
#include <string_view>

namespace eventnames {

// The spelling is the identity of an event, uneven capitals included: "you joining channel" is
// known, "You joining channel" is not. The order carries no meaning here, since the search is
// linear, so a new name can go anywhere.
inline constexpr std::string_view all[] = {
    "You Connecting to Server",
    "you disconnecting from server",
    "a user on your notify list has joined irc",
    "a user on your notify list as left irc",
    "you joining channel",
    "you leaving channel",
    "you being kicked from channel",
    "a user is joining channel",
    "a user is leaving channel",
    "a user is kicked from channel",
    "a user is quitting irc",
    "you receiving invitation to join a channel",
    "You are Promoted to Channel Operator",
    "A User is Promoted to Channel Operator",
    "You are No longer Channel Operator",
    "A User is No longer Channel Operator",
    "You are Promoted to Channel Voice",
    "A User is Promoted to Channel Voice",
    "You are No longer Channel Voice",
    "A User is No longer Channel Voice",
    "Someone being Banned",
    "Someone being UnBanned",
    "Channel Mode has Changed",
    "Channel now Moderated",
    "Channel Topic has Changed",
    "Channel Notice",
    "You Changing Nickname",
    "A User is Changing Nickname",
    "Inbound Message",
    "A User is Requesting a Private Chat",
    "Inbound Action",
    "Inbound SOUND",
    "Inbound VERSION",
    "Inbound TIME",
    "Inbound PING",
    "Response to my VERSION",
    "Response to my TIME",
    "Response to my PING",
    "Response to my WHOIS",
    "Response to my WHO",
    "Response to my dns",
    "Initial TOPIC",
    "Received Banlist",
    "You are being Flooded",
    "Ignoring User",
    "User UnIgnored",
    "You Sending Message",
    "A User is Requesting a DCC Chat",
    "DCC Chat has been terminated",
    "Sending File to User",
    "File Sent",
    "Outbound DCC File Transfer Finish",
    "Error Sending File",
    "Receiving File from User",
    "Inbound DCC File Transfer Request",
    "Inbound DCC File Transfer Finish",
    "Error Receiving File",
};

// The name is one of the fired events, letter for letter.
inline bool isknown(const QString& name) {
  // The view's length is passed along, so no terminating zero is looked for. QLatin1String takes
  // each byte as one character, which fits as long as the names stay plain ASCII; a UTF-8 letter
  // in the table would not match its QString form.
  return std::any_of(std::begin(all), std::end(all), [&](std::string_view n) {
    return name == QLatin1String(n.data(), qsizetype(n.size()));
  });
}

}  // namespace eventnames
