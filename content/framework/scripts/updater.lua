-- Brings the content up to date from the first update host that answers: fetches its manifest,
-- compares it with the installed one, downloads what differs into the staging folder, checks every
-- file's md5 and hands the verified set to the installer. Whatever fails, the player goes on with
-- what is installed, and nothing installed is touched.
--
-- A published update is a data folder as wolfpack-pack writes it: each host is the address of one,
-- which holds the manifest and every file that it names in its folder "616e64726f6964".

local view = require("launcher_view")

local M = {}

local kShippedFolder = "616e64726f6964"  -- The hex name of "android".
local kStamp = "manifest.md5"            -- The md5 of the manifest whose files are staged.
local kAttempts = 3                       -- Downloads of one file before the update gives up.

local function Join(folder, name)
  if folder:sub(-1) == "/" then return folder .. name end
  return folder .. "/" .. name
end

-- Writes the whole text or nothing. On a full or read-only disk it gives nil and the reason.
local function WriteFile(path, text)
  local part = path .. ".part"
  local file, reason = io.open(part, "wb")
  if not file then return nil, reason end
  local written, writing = file:write(text)
  local closed, closing = file:close()  -- A full disk may only show when the buffer is flushed.
  if written and closed then
    local moved, moving = os.rename(part, path)
    if moved then return true end
    writing = moving
  end
  os.remove(part)
  return nil, writing or closing
end

-- A text from outside, with its control characters masked, for the log and the screen.
local function Shown(text)
  return (tostring(text):gsub("%c", "?"))
end

local function FileMd5(path)
  if not LuaHelper.FileExists(path) then return nil end
  local bytes = Loader.BlockLoadBytes(path)
  return bytes and CryptographHelper.Md5Bytes(bytes)
end

-- Every file that a manifest names, with the md5 and size of the file itself.
local function Listed(manifest)
  local lists, files = manifest.depends, {}
  for i, name in ipairs(lists.abs) do
    files[name] = { md5 = lists.md5ForCheck[i], size = lists.sizes[i] }
  end
  for i, name in ipairs(lists.luas) do
    files[name] = { md5 = lists.luaMd5s[i], size = lists.luaSizes[i] }
  end
  return files
end

-- The staged manifest, read as the start-up reads one; then the installed one is read again.
local function LoadStagedManifest(folders)
  local searched = AssetBundlePathDefine.loadedPath
  AssetBundlePathDefine.loadedPath = { folders.staging }
  local ok, staged = pcall(function()
    AppConfig.Init()
    return AppConfig.instance
  end)
  AssetBundlePathDefine.loadedPath = searched
  AppConfig.Init()
  return ok and staged or nil
end

local Update = {}
Update.__index = Update

function Update:Finish(note)
  if self.loader then Engine.Destroy(self.loader.sceneObject) end
  self.panel:Close()
  self.options.done(note)
end

function Update:Fail(note)
  self:Finish(note .. " Playing the installed version.")
end

-- Runs a step that a download or a reply starts. An error in it ends the update, which would otherwise
-- never finish, and the game would never start.
function Update:Guarded(step, ...)
  local ok, failure = pcall(step, self, ...)
  if ok then return end
  Engine.LogError("launcher: the update failed: " .. tostring(failure))
  self:Fail("The update failed.")
end

-- The staging folder takes no file: the reason is in the error log.
function Update:CannotStage()
  self:Fail("The update cannot be saved on this device.")
end

-- Tries the hosts in order; the first that hands over its manifest is used for every file.
function Update:Fetch(index)
  local host = self.options.hosts[index]
  if not host then return self:Fail("No update server answered.") end
  self.panel:Say("Looking for updates…")
  HTTPLoader.LoadBytes({ host }, kShippedFolder .. "/" .. self.options.manifestFile, function(bytes)
    self.host, self.hostIndex = host, index
    self:Guarded(Update.Compare, bytes)
  end, function() self:Fetch(index + 1) end)
end

function Update:Compare(bytes)
  local folders, manifestFile = self.options.folders, self.options.manifestFile
  local md5 = CryptographHelper.Md5Bytes(bytes)
  if not LuaHelper.CheckDirectory(folders.staging, false) then return self:CannotStage() end
  local stampPath = Join(folders.staging, kStamp)
  local stamp = io.open(stampPath, "rb")
  local staged = stamp and stamp:read("*a")
  if stamp then stamp:close() end
  local function Stage()
    local ok, reason = WriteFile(Join(folders.staging, manifestFile), tostring(bytes))
    if ok then ok, reason = WriteFile(stampPath, md5) end
    if not ok then Engine.LogError("launcher: cannot stage the update: " .. Shown(reason)) end
    return ok
  end
  -- Files and partial files staged for another manifest are of another version.
  if staged ~= md5 then LuaHelper.CheckDirectory(folders.staging, true) end
  if not Stage() then return self:CannotStage() end
  if not AppConfig.VerifyAssets(folders.staging) then
    -- A staged file went bad since it was checked: start the staging over.
    LuaHelper.CheckDirectory(folders.staging, true)
    if not Stage() then return self:CannotStage() end
  end

  local remote = AppConfig.VerifyAssets(folders.staging) and LoadStagedManifest(folders)
  if not remote then return self:Fail("The update server's manifest cannot be read.") end
  self.remote, self.files = remote, Listed(remote)
  for name in pairs(self.files) do
    if not self.options.isContentFileName(name) then
      return self:Fail(string.format("The update manifest names %q, which is no content file.", Shown(name)))
    end
  end
  if not self.options.fitsApplication(remote.version) then
    return self:Fail("The update " .. Shown(remote.version) .. " does not fit this application "
      .. Engine.Application.version .. ".")
  end

  local installed = AppConfig.instance
  self.needed, self.total = {}, 0
  if installed then
    local result = installed:Compare(remote)
    for _, name in ipairs(result.files) do
      if name ~= manifestFile then self:Need(name) end
    end
  else
    for name in pairs(self.files) do self:Need(name) end
    table.sort(self.needed)
  end
  local installedManifest = Join(folders.update, manifestFile)
  if not LuaHelper.FileExists(installedManifest) then installedManifest = Join(folders.shipped, manifestFile) end
  if #self.needed == 0 and FileMd5(installedManifest) == md5 then
    LuaHelper.CheckDirectory(folders.staging, true)
    return self:Finish()
  end
  print(string.format("launcher: updating to %s: %d files, %d bytes", remote.version, #self.needed, self.total))
  self.done, self.next, self.attempts = 0, 1, 0
  self:DownloadNext()
end

function Update:Need(name)
  local file = self.files[name]
  if not file then return end
  self.needed[#self.needed + 1] = name
  self.total = self.total + math.max(file.size, 0)
end

function Update:Progress(current)
  local fraction = self.total > 0 and (self.done + current) / self.total or 1
  self.panel:Progress(math.min(math.max(fraction, 0), 1))
end

-- One file after another; a file already staged with the right md5 is kept.
function Update:DownloadNext()
  local name = self.needed[self.next]
  if not name then return self:Verify() end
  local path = Join(self.options.folders.staging, name)
  local md5 = FileMd5(path)
  if md5 == self.files[name].md5 then return self:Downloaded(name) end
  if md5 then os.remove(path) end
  self.panel:Say(string.format("Downloading the update… (%d of %d)", self.next, #self.needed))
  if not self.loader then
    self.loader = Engine.SceneObject("Update download"):AddComponent(HTTPBreakPointLoader)
  end
  local loader = self.loader
  loader.url = self.host:gsub("/+$", "") .. "/" .. kShippedFolder .. "/" .. name
  loader.to = path
  loader.progress = function(fraction) self:Progress(fraction * math.max(self.files[name].size, 0)) end
  loader.suc = function() self:Guarded(Update.Arrived, name) end
  loader.err = function() self:Guarded(Update.NextHost) end
  loader:Init()
  if loader:CheckFinish() then
    self:Arrived(name)
  else
    loader:BeginLoad()
  end
end

-- The host that handed over the manifest failed a file: the later hosts are asked for the rest. Each
-- file is still checked against the first manifest.
function Update:NextHost()
  local host = self.options.hosts[self.hostIndex + 1]
  if not host then return self:Fail("The update could not be downloaded.") end
  print("launcher: downloading from " .. host .. " instead")
  self.host, self.hostIndex = host, self.hostIndex + 1
  self:DownloadNext()
end

function Update:Arrived(name)
  local path = Join(self.options.folders.staging, name)
  if FileMd5(path) == self.files[name].md5 then return self:Downloaded(name) end
  os.remove(path)
  self.attempts = self.attempts + 1
  print(string.format("launcher: %s arrived damaged (attempt %d of %d)", name, self.attempts, kAttempts))
  if self.attempts >= kAttempts then return self:Fail("The update arrived damaged.") end
  self:DownloadNext()
end

function Update:Downloaded(name)
  self.done = self.done + math.max(self.files[name].size, 0)
  self.next, self.attempts = self.next + 1, 0
  self:Progress(0)
  self:DownloadNext()
end

-- Every needed file is staged and matches its md5: only then does anything get installed.
function Update:Verify()
  local folders = self.options.folders
  for _, name in ipairs(self.needed) do
    if FileMd5(Join(folders.staging, name)) ~= self.files[name].md5 then
      return self:Fail("The update could not be verified.")
    end
  end
  if not AppConfig.VerifyAssets(folders.staging) then return self:Fail("The update could not be verified.") end
  local names = {}
  for i, name in ipairs(self.needed) do names[i] = name end
  names[#names + 1] = self.options.manifestFile
  self.panel:Say("Installing the update…")
  if not self.options.install(self.remote.version, names) then
    self:Fail("The update could not be installed.")
  end
end

-- options: hosts, folders, manifestFile, isContentFileName, fitsApplication, install, done.
function M.Run(options)
  local update = setmetatable({ options = options, panel = view.Open() }, Update)
  update:Fetch(1)
end

return M
