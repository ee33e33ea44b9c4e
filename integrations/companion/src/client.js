// The connection to one Tickora: its HTTP API for the actions and its live socket for the state.
//
// Contract:
//  - start() connects and keeps connecting: GET /api/state first (it tells a closed Tickora from a refused
//    token), then the socket /ws, whose every message is the whole state. When either fails or the socket
//    drops, it tries again after a back-off that doubles from minDelayMs to maxDelayMs and starts over
//    once a socket is open. stop() ends all of it; nothing is retried after.
//  - Events: 'state' (the state object, or null when the connection is lost) and 'status' ({ status,
//    message }), status being one of Companion's connection states: 'connecting', 'ok',
//    'connection_failure', 'authentication_failure'.
//  - perform() never throws: it resolves to { ok: true, state } or { ok: false, status, error }, status 0
//    when Tickora could not be reached.
//  - Requests carry the Host they go to and no Origin, as a program and not a web page; the token goes as
//    "Authorization: Bearer", and on the socket also in the query, which is where Tickora looks for it.
//  - With tls, HTTPS and wss: the certificate must be valid for the host, issued by a system authority or,
//    when `ca` (PEM) is given, be that certificate (one Tickora made itself); nothing is sent otherwise.
import { EventEmitter } from 'node:events'
import http from 'node:http'
import https from 'node:https'
import WebSocket from 'ws'

const MAX_ANSWER_BYTES = 64 * 1024

export class TickoraClient extends EventEmitter {
	#host
	#port
	#token
	#tls
	#ca
	#opts
	#running = false
	#socket = null
	#retryTimer = null
	#aliveTimer = null
	#failures = 0
	#state = null
	#status = { status: 'disconnected', message: '' }

	constructor({ host, port, token = '', tls = false, ca = '' }, options = {}) {
		super()
		this.#host = host
		this.#port = port
		this.#token = token
		this.#tls = tls
		this.#ca = ca
		this.#opts = {
			minDelayMs: 1000,
			maxDelayMs: 30000,
			requestTimeoutMs: 5000,
			// A socket that answers no ping within this long is taken for dead (a computer switched off).
			aliveMs: 15000,
			...options,
		}
	}

	get state() {
		return this.#state
	}

	get status() {
		return this.#status
	}

	get baseUrl() {
		const host = this.#host.includes(':') ? `[${this.#host}]` : this.#host
		return `${this.#tls ? 'https' : 'http'}://${host}:${this.#port}`
	}

	start() {
		if (this.#running) return
		this.#running = true
		this.#failures = 0
		this.#setStatus('connecting', `connecting to ${this.baseUrl}`)
		this.#attempt()
	}

	stop() {
		this.#running = false
		clearTimeout(this.#retryTimer)
		this.#retryTimer = null
		this.#closeSocket()
	}

	// GET /api/state: { ok: true, state } or { ok: false, status, error }.
	async fetchState() {
		const answer = await this.#request('GET', '/api/state')
		return answer.ok ? { ok: true, state: answer.json } : answer
	}

	// POST /api/actions/<path>; a state in the answer is taken as the new state at once.
	async perform(path, body) {
		const answer = await this.#request('POST', `/api/actions/${path}`, body)
		if (answer.status === 401) this.#setStatus('authentication_failure', 'Tickora refused the control token')
		if (!answer.ok) return answer
		const state = answer.json?.state
		if (state && typeof state === 'object') this.#takeState(state)
		if (this.#status.status === 'authentication_failure' && this.#socket) this.#setStatus('ok', '')
		return { ok: true, state }
	}

	#headers(body) {
		const headers = { Accept: 'application/json' }
		if (this.#token) headers.Authorization = `Bearer ${this.#token}`
		if (body !== undefined) headers['Content-Type'] = 'application/json'
		return headers
	}

	#request(method, path, body) {
		const payload = body === undefined ? undefined : Buffer.from(JSON.stringify(body))
		return new Promise((resolve) => {
			const req = (this.#tls ? https : http).request(
				{
					...this.#tlsOptions(),
					host: this.#host,
					port: this.#port,
					method,
					path,
					headers: { ...this.#headers(body), ...(payload ? { 'Content-Length': payload.length } : {}) },
					timeout: this.#opts.requestTimeoutMs,
					agent: false,
				},
				(res) => {
					const chunks = []
					let size = 0
					res.on('data', (c) => {
						size += c.length
						if (size > MAX_ANSWER_BYTES) req.destroy(new Error('answer too large'))
						else chunks.push(c)
					})
					res.on('end', () => {
						let json = null
						try {
							json = JSON.parse(Buffer.concat(chunks).toString('utf8'))
						} catch {
							// a body that is not JSON leaves json null; the status still tells
						}
						const ok = res.statusCode === 200
						resolve(
							ok ? { ok, status: 200, json } : { ok, status: res.statusCode, error: json?.error ?? res.statusMessage },
						)
					})
					res.on('error', (e) => resolve({ ok: false, status: 0, error: e.message }))
				},
			)
			req.on('timeout', () => req.destroy(new Error(`no answer within ${this.#opts.requestTimeoutMs} ms`)))
			req.on('error', (e) => resolve({ ok: false, status: 0, error: this.#describe(e) }))
			req.end(payload)
		})
	}

	async #attempt() {
		this.#retryTimer = null
		if (!this.#running) return
		const first = await this.fetchState()
		if (!this.#running) return
		if (!first.ok) {
			if (first.status === 401)
				this.#setStatus('authentication_failure', 'Tickora refused the token (its view needs the token)')
			else if (first.status === 429)
				this.#setStatus('authentication_failure', 'Tickora blocks this address after too many wrong tokens')
			else
				this.#setStatus(
					'connection_failure',
					first.status ? `HTTP ${first.status} ${first.error ?? ''}`.trim() : first.error,
				)
			this.#lose()
			return
		}
		this.#takeState(first.state)
		this.#openSocket()
	}

	#openSocket() {
		const query = this.#token ? `?token=${encodeURIComponent(this.#token)}` : ''
		let socket
		try {
			socket = new WebSocket(`${this.baseUrl.replace(/^http/, 'ws')}/ws${query}`, {
				...this.#tlsOptions(),
				headers: this.#token ? { Authorization: `Bearer ${this.#token}` } : {},
				handshakeTimeout: this.#opts.requestTimeoutMs,
				maxPayload: MAX_ANSWER_BYTES,
				perMessageDeflate: false,
			})
		} catch (e) {
			this.#setStatus('connection_failure', `live view: ${e.message}`)
			this.#lose()
			return
		}
		this.#socket = socket
		let alive = true
		socket.on('open', () => {
			this.#failures = 0
			if (this.#status.status !== 'authentication_failure') this.#setStatus('ok', '')
			this.#aliveTimer = setInterval(() => {
				if (!alive) return socket.terminate()
				alive = false
				socket.ping()
			}, this.#opts.aliveMs)
		})
		socket.on('pong', () => (alive = true))
		socket.on('message', (data) => {
			alive = true
			try {
				const state = JSON.parse(data.toString('utf8'))
				if (state && typeof state === 'object') this.#takeState(state)
			} catch {
				// one unreadable message changes nothing; the next whole state will
			}
		})
		socket.on('unexpected-response', (_req, res) => {
			const status = res.statusCode
			if (status === 401 || status === 429)
				this.#setStatus('authentication_failure', 'Tickora refused the token for its live view')
			else this.#setStatus('connection_failure', `live view refused: HTTP ${status}`)
			socket.terminate()
		})
		socket.on('error', (e) => {
			if (this.#status.status !== 'authentication_failure') this.#setStatus('connection_failure', this.#describe(e))
		})
		socket.on('close', () => {
			if (this.#socket !== socket) return
			clearInterval(this.#aliveTimer)
			this.#socket = null
			if (!this.#running) return
			if (this.#status.status === 'ok') this.#setStatus('connection_failure', 'connection to Tickora lost')
			this.#lose()
		})
	}

	#closeSocket() {
		clearInterval(this.#aliveTimer)
		const socket = this.#socket
		this.#socket = null
		if (socket) {
			socket.removeAllListeners('message')
			socket.on('error', () => {})
			socket.terminate()
		}
	}

	// The state is gone with the connection; try again after the back-off.
	#lose() {
		if (this.#state !== null) {
			this.#state = null
			this.emit('state', null)
		}
		if (!this.#running || this.#retryTimer) return
		const delay = Math.min(this.#opts.maxDelayMs, this.#opts.minDelayMs * 2 ** this.#failures)
		this.#failures = Math.min(this.#failures + 1, 30)
		this.#retryTimer = setTimeout(() => this.#attempt(), delay)
	}

	#tlsOptions() {
		return this.#tls && this.#ca ? { ca: this.#ca } : {}
	}

	#describe(e) {
		if (this.#tls && (CERTIFICATE_ERRORS.has(e?.code) || e?.code === 'ERR_TLS_CERT_ALTNAME_INVALID'))
			return `Tickora's certificate is not trusted here (${e.code}): paste it into the connection's settings`
		if (this.#tls && e?.code === 'EPROTO') return 'Tickora answers without HTTPS: switch HTTPS off'
		if (!this.#tls && (e?.code === 'ECONNRESET' || e?.code === 'HPE_INVALID_CONSTANT'))
			return 'Tickora closed the connection (does it use HTTPS? then switch HTTPS on)'
		return describeNetError(e)
	}

	#takeState(state) {
		this.#state = state
		this.emit('state', state)
	}

	#setStatus(status, message) {
		if (this.#status.status === status && this.#status.message === message) return
		this.#status = { status, message }
		this.emit('status', this.#status)
	}
}

const CERTIFICATE_ERRORS = new Set([
	'DEPTH_ZERO_SELF_SIGNED_CERT',
	'SELF_SIGNED_CERT_IN_CHAIN',
	'UNABLE_TO_VERIFY_LEAF_SIGNATURE',
	'UNABLE_TO_GET_ISSUER_CERT_LOCALLY',
	'CERT_HAS_EXPIRED',
	'CERT_NOT_YET_VALID',
	'CERT_SIGNATURE_FAILURE',
])

function describeNetError(e) {
	switch (e?.code) {
		case 'ECONNREFUSED':
			return 'Tickora is not running there, or its remote access is off'
		case 'ENOTFOUND':
		case 'EAI_AGAIN':
			return 'no such address'
		case 'EHOSTUNREACH':
		case 'ENETUNREACH':
			return 'that computer cannot be reached'
		case 'ECONNRESET':
			return 'Tickora closed the connection'
		default:
			return e?.message ?? String(e)
	}
}
