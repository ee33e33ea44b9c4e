// The real, built Tickora for the tests: its own settings folder with a js.ini that switches remote access
// on, on a free loopback port, under the X server of DISPLAY (scripts/headless-env's Xvfb) or, without
// one, Qt's offscreen platform. Nothing of the user's settings is touched (TICKORA_HOME).
import { spawn } from 'node:child_process'
import { createHash, randomBytes } from 'node:crypto'
import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs'
import http from 'node:http'
import https from 'node:https'
import net from 'node:net'
import os from 'node:os'
import path from 'node:path'
import { fileURLToPath } from 'node:url'

const REPO = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../../..')

export const TICKORA_BIN = process.env.TICKORA_BIN || path.join(REPO, 'build/dev/bin/tickora')

// A short programme: stage 1 counts down 6 s with alarm 1 after 1 s and 3 final seconds (fewer than 3 make
// no final-seconds phase), so one run passes through every phase a key shows; stage 2 has a name, which the face shows; the
// marquee is shown with two messages of its own.
export const STAGES_INI = [
	'[SYSTEM]',
	'Group=1',
	'[TIME1]',
	'Time_M_ST=0',
	'Time_S_ST=6',
	'T1=1',
	'Time_M_A1=0',
	'Time_S_A1=1',
	'T6=1',
	'Time_S_djs=3',
	'[TIME2]',
	'Time_M_ST=1',
	'Name=Q&A',
	'[Marquee]',
	'Visible=1',
	'MarQueeCount=2',
	'1=first message',
	'2=second message',
	'',
].join('\n')

export function freePort() {
	return new Promise((resolve, reject) => {
		const server = net.createServer()
		server.once('error', reject)
		server.listen(0, '127.0.0.1', () => {
			const { port } = server.address()
			server.close(() => resolve(port))
		})
	})
}

// An answer over HTTPS or over plain HTTP, whatever its status, means the server is up.
function getStatus(port) {
	return new Promise((resolve) => {
		const req = https.get(
			{ host: '127.0.0.1', port, path: '/api/state', timeout: 1000, agent: false, rejectUnauthorized: false },
			(res) => {
				res.resume()
				resolve(res.statusCode)
			},
		)
		req.on('timeout', () => req.destroy())
		req.on('error', () => resolve(0))
	}).then((tls) => tls || plainStatus(port))
}

function plainStatus(port) {
	return new Promise((resolve) => {
		const req = http.get({ host: '127.0.0.1', port, path: '/api/state', timeout: 1000, agent: false }, (res) => {
			res.resume()
			resolve(res.statusCode)
		})
		req.on('timeout', () => req.destroy())
		req.on('error', () => resolve(0))
	})
}

export class Tickora {
	// remote: more lines for [Remote] (Certificate=..., Key=...).
	constructor({ ini = STAGES_INI, viewNeedsToken = false, remote = '' } = {}) {
		if (!existsSync(TICKORA_BIN))
			throw new Error(`no Tickora at ${TICKORA_BIN}: build it (ninja -C build/dev tickora) or set TICKORA_BIN`)
		this.token = randomBytes(16).toString('hex')
		this.home = mkdtempSync(path.join(os.tmpdir(), 'tickora-companion-'))
		this.ini = ini
		this.viewNeedsToken = viewNeedsToken
		this.remote = remote
		this.child = null
		this.port = 0
	}

	// Starts the program (again, on the same port after stop()) and waits until its server answers. A program
	// that does not come up is ended and its folder removed before the error goes to the test.
	async start() {
		try {
			return await this.#start()
		} catch (e) {
			await this.dispose()
			throw e
		}
	}

	async #start() {
		if (!this.port) this.port = await freePort()
		const hash = createHash('sha256').update(this.token).digest('hex')
		writeFileSync(
			path.join(this.home, 'js.ini'),
			`[Remote]\nEnabled=1\nPort=${this.port}\nTokenHash=${hash}\nViewNeedsToken=${this.viewNeedsToken ? 1 : 0}\n${this.remote}${this.ini}`,
		)
		const env = { ...process.env, TICKORA_HOME: this.home, LANGUAGE: 'zh_CN' }
		if (!env.DISPLAY) env.QT_QPA_PLATFORM = 'offscreen'
		const child = spawn(TICKORA_BIN, [], { env, stdio: ['ignore', 'ignore', 'pipe'] })
		this.child = child
		let stderr = ''
		child.stderr.on('data', (d) => (stderr += d))
		let failed = null
		child.once('error', (e) => (failed = e))
		const exited = new Promise((resolve) => {
			child.once('exit', resolve)
			child.once('error', resolve)
		})
		for (let i = 0; i < 150; i++) {
			if (failed) throw new Error(`Tickora did not start: ${failed.message}`)
			if (child.exitCode !== null) throw new Error(`Tickora ended at start (${child.exitCode}): ${stderr}`)
			if ((await getStatus(this.port)) !== 0) return this
			await Promise.race([exited, new Promise((r) => setTimeout(r, 100))])
		}
		throw new Error(`Tickora's server did not answer on port ${this.port}: ${stderr}`)
	}

	async stop() {
		const child = this.child
		this.child = null
		if (!child || child.exitCode !== null || child.signalCode !== null) return
		const exited = new Promise((resolve) => child.once('exit', resolve))
		child.kill('SIGTERM')
		const timer = setTimeout(() => child.kill('SIGKILL'), 5000)
		await exited
		clearTimeout(timer)
	}

	async dispose() {
		await this.stop()
		rmSync(this.home, { recursive: true, force: true })
	}

	get settings() {
		return { host: '127.0.0.1', port: this.port, token: this.token }
	}
}

// Resolves with the first value of `emitter`'s `event` that `test` accepts (or at once when `now()` does),
// rejects after `ms` with what was last seen.
export function waitFor(emitter, event, test, { ms = 10000, now } = {}) {
	return new Promise((resolve, reject) => {
		let last
		if (now && test(now())) return resolve(now())
		const done = (fn, v) => {
			clearTimeout(timer)
			emitter.off(event, listener)
			fn(v)
		}
		const listener = (v) => {
			last = v
			if (test(v)) done(resolve, v)
		}
		const timer = setTimeout(
			() => done(reject, new Error(`no ${event} as expected within ${ms} ms; last: ${JSON.stringify(last)}`)),
			ms,
		)
		emitter.on(event, listener)
	})
}
