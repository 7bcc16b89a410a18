#pragma once

#include <string>
#include <vector>

#include "engine/util/json_record.h"

// The level bought of one permanent karma upgrade; ids match ignoring case.
struct PermLevelKarmaValue {
    std::string id;
    int level = 0;

    TESSERA_FIELDS(id, level)
    bool operator==(const PermLevelKarmaValue&) const = default;
};

// A karma-shop purchase waiting for the next run start; ids match ignoring case.
struct OneRunGrantSave {
    std::string grantId;
    int quantity = 0;

    TESSERA_FIELDS(grantId, quantity)
    bool operator==(const OneRunGrantSave&) const = default;
};

// Account-wide state and settings; survives run resets.
struct MetaSave {
    bool tutorialDone = false;
    float bgmVolume = 1.0f;  // 0..1
    float sfxVolume = 1.0f;  // 0..1
    bool isBgmOn = true;
    bool isSfxOn = true;
    bool isVibrationOn = true;
    bool isNoticeOn = true;
    int runCount = 0;
    int deathCount = 0;
    std::vector<PermLevelKarmaValue> permanentLevels;
    std::vector<OneRunGrantSave> pendingGrants;
    bool runInProgress = false;
    int runtimeKarmaPoints = 0;  // the run in progress, never negative
    int runtimeKarmaGrade = 0;
    int totalPlaySeconds = 0;  // all finished runs
    int runtimePlaySeconds = 0;
    int runtimeChapterLoop = 0;  // chapters completed in the run in progress
    std::vector<std::string> viewedNoticeIds;
    std::vector<std::string> dontShowNoticeIds;
    std::string lastNoticeCheckDate;  // reserved

    TESSERA_FIELDS(tutorialDone, bgmVolume, sfxVolume, isBgmOn, isSfxOn, isVibrationOn, isNoticeOn,
                   runCount, deathCount, permanentLevels, pendingGrants, runInProgress,
                   runtimeKarmaPoints, runtimeKarmaGrade, totalPlaySeconds, runtimePlaySeconds,
                   runtimeChapterLoop, viewedNoticeIds, dontShowNoticeIds, lastNoticeCheckDate)
    bool operator==(const MetaSave&) const = default;
};
