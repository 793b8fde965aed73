/*
 * Gives the player's record its starting values and keeps the chosen server ID across runs. The
 * first instance() call builds the single object, and its constructor runs init(), which clears
 * the account, seat and score fields, then reads the server ID and enter type back from
 * UserDefault and the current kind from DataManager. Later changes of the server ID go through
 * setCurrentServerID(), which updates memory and store together.
 */
#include "core/UserInfo.h"

#include "core/DataManager.h"

#include "engine/platform/UserDefault.h"

UserInfo* UserInfo::instance()
{
    // The static is still being initialised while the constructor runs, so nothing reached from
    // init() may call instance() again.
    static UserInfo* s_instance = new UserInfo();
    return s_instance;
}

UserInfo::UserInfo()
{
    init();
}

void UserInfo::init()
{
    m_dwUserID = 0;
    m_dwGameID = 0;
    m_wGameIDExtra = 0;
    m_wFaceID = 0;
    m_cbGender = 0;
    m_dwCustomFaceID = 0;
    m_dwOpenGameCount = 0;
    m_cbUserStatus = 0;
    m_cbReconnect = 0;
    m_strNickName.clear();
    m_strPassword.clear();
    m_strPendingPassword.clear();
    m_strBankPassword.clear();
    m_strPendingBankPassword.clear();
    m_strAccount.clear();
    m_strMachineID.clear();
    m_strLoginText.clear();
    m_strShareAddress.clear();
    m_strRoomName.clear();
    m_wTableID = 0xFFFF;
    m_wChairID = 0xFFFF;
    m_lScore = 0;
    m_lBankScore = 0;

    engine::UserDefault* store = engine::UserDefault::getInstance();
    m_nCurrentServerID = store->getIntegerForKey(kServerIdKey, 0);
    m_dwReplyCount = 0;
    m_dwTipCount = 0;
    m_dwNewTableId = 0;
    m_enterGameType = ENTER_GAME_TABLE_LIST;
    const int storedType = store->getIntegerForKey(kEnterTypeKey, 0);
    // A missing key, zero or a negative number keeps ENTER_GAME_TABLE_LIST; a stored 2 becomes
    // ENTER_GAME_JOIN_TABLE.
    if (storedType > 0) {
        m_enterGameType = static_cast<enterGameType>(storedType);
    }

    // Creating the data store here is fine: its current kind starts at 0, so this gives 1 unless
    // a kind was already chosen.
    m_dwGamePlayType = DataManager::getInstance()->m_nCurrentKindID == 200 ? 0 : 1;

    m_lFriendScore = kInitialFriendScore;
    m_dwGameCount = 0;
    m_wLastTableID = 0;
    m_wLastChairID = 0;
    m_cbZhuangXian = 0;
    m_bFangKaBoss = false;
}

void UserInfo::setCurrentServerID(std::int32_t id)
{
    m_nCurrentServerID = id;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(kServerIdKey, id);
    store->flush();
}
